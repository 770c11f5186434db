#pragma once

#include "platform/render/PropertyBlock.h"
#include "platform/scene/Asset.h"

namespace vokri::engine {

/// What a shader declares to its materials. Drawing is recorded, so it holds no program.
///
/// A ".shader" file: {"name": "Projector/ShadowCaster", "queue": 2000, "properties": {"_Alpha": 1}}
class Shader : public Asset {
public:
    static constexpr int kOpaqueQueue = 2000;

    static void Describe(Type<Shader>& type);

    explicit Shader(std::string name = {});
    ~Shader() override;

    /// The loaded shader of this name, else the built-in resource "Shaders/<name>", else nothing.
    static Ref<Shader> Find(std::string_view name);

    /// The name it declares, whatever its file is called.
    const std::string& Name() const override { return m_declaredName.empty() ? Asset::Name() : m_declaredName; }

    /// Every property it has, with its default.
    PropertyBlock properties;
    /// Lower queues are drawn first.
    int queue = kOpaqueQueue;

private:
    std::string m_declaredName;
};

}  // namespace vokri::engine
