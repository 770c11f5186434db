// The game logic of the hot-update tests. No test program is linked with it.

#include "platform/base/Log.h"
#include "platform/content/CodeModule.h"
#include "platform/scene/Component.h"

namespace vokri::TestLogic {

class GameMain : public engine::Component {
protected:
    void OnCreate() override { engine::Log::Info("logic: the game runs"); }
};

/// The test program has a type of this name too.
class Twin : public engine::Component {};

/// The earliest that a shared object can run anything.
[[gnu::constructor]] static void OnMapped() {
    engine::Log::Info("logic: mapped");
}

}  // namespace vokri::TestLogic

void VokriRegisterModule(vokri::engine::CodeModule& module) {
    module.Register<vokri::TestLogic::GameMain, vokri::TestLogic::Twin>();
}
