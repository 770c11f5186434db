#pragma once

#include "platform/render/PropertyBlock.h"
#include "platform/scene/Asset.h"

namespace vokri::engine {

/// What a shader declares to its materials. Drawing is recorded, so it holds no program.
///
/// A ".shader" file: {"name": "Projector/ShadowCaster", "queue": 2000, "properties": {"_Alpha": 1}}
class Shader : public Asset {
public:
    static void Describe(Type<Shader>& type);

    explicit Shader(std::string name = {});
    ~Shader() override;

    /// The loaded shader of this name, else the built-in resource "Shaders/<name>", else nothing.
    static Ref<Shader> Find(std::string_view name);

    /// Every property it has, with its default.
    PropertyBlock properties;
    /// Lower queues are drawn first.
    int queue = 2000;
};

}  // namespace vokri::engine
