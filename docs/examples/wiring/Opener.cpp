// The code module of the wiring example: one component, whose one method a listener wired in content can call.

#include "platform/content/Catalogs.h"
#include "platform/content/CodeModule.h"
#include "platform/scene/Component.h"

namespace wiring {

using namespace vokri::engine;

class Opener : public Component {
public:
    static void Describe(Type<Opener>& type) { type.Base<Component>().Method("Open", &Opener::Open); }

    /// Replaces the open scenes with the scene that the catalog has under `key`.
    void Open(std::string key) { Catalogs::LoadScene(std::move(key)); }
};

}  // namespace wiring

void VokriRegisterModule(vokri::engine::CodeModule& module) {
    module.Register<wiring::Opener>();
}
