/*
 * Keeps a list of the constructed shaders, which the constructor joins and the destructor leaves,
 * so that a search by name tries them before the built-in resources.
 */
#include "platform/render/Shader.h"

#include "platform/content/BuiltIn.h"

namespace vokri::engine {
namespace {

std::vector<Shader*>& LoadedShaders() {
    // Never freed, so a shader destroyed during program exit can still erase itself.
    static auto& shaders = *new std::vector<Shader*>();
    return shaders;
}

}  // namespace

void Shader::Describe(Type<Shader>& type) {
    type.Field("name", &Shader::m_declaredName).Field("queue", &Shader::queue).Field("properties", &Shader::properties);
}

Shader::Shader(std::string name) : m_declaredName(std::move(name)) {
    LoadedShaders().push_back(this);
}

Shader::~Shader() {
    std::erase(LoadedShaders(), this);
}

Ref<Shader> Shader::Find(std::string_view name) {
    // A destroyed shader stays listed until its destructor runs, hence the check.
    for (Shader* shader : LoadedShaders())
        if (!shader->IsDestroyed() && shader->Name() == name) return shader;
    return BuiltIn::Load<Shader>("Shaders/" + std::string(name));
}

}  // namespace vokri::engine
