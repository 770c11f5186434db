#pragma once

#include <memory>

#include "platform/scene/Ref.h"

namespace vokri::engine {
class Material;
class Shader;
}  // namespace vokri::engine

namespace vokri::Common::Extensions {

/// A material that all the instances of an effect use. The last to let go of it destroys it.
class SharedMaterial {
public:
    /// The one that `slot` remembers, else a new one from `shader`. Nothing when there is neither.
    static std::shared_ptr<SharedMaterial> Acquire(std::weak_ptr<SharedMaterial>& slot,
                                                   const Ref<engine::Shader>& shader);

    explicit SharedMaterial(const Ref<engine::Shader>& shader);
    SharedMaterial(const SharedMaterial&) = delete;
    ~SharedMaterial();

    const Ref<engine::Material> material;
};

}  // namespace vokri::Common::Extensions
