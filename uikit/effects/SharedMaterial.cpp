/*
 * Lets several holders share one material made from a shader. The slot refers to it only weakly,
 * so the material is destroyed with its last holder, and the next Acquire makes a new one.
 */
#include "uikit/effects/SharedMaterial.h"

#include "platform/render/Material.h"

namespace vokri::Common::Extensions {
using namespace engine;

std::shared_ptr<SharedMaterial> SharedMaterial::Acquire(std::weak_ptr<SharedMaterial>& slot,
                                                        const Ref<Shader>& shader) {
    std::shared_ptr<SharedMaterial> shared = slot.lock();
    // The local pointer keeps the new object alive, which the weak slot alone would not. Without a
    // shader the result is null, unless a shared material still exists.
    if (!shared && shader) slot = shared = std::make_shared<SharedMaterial>(shader);
    return shared;
}

SharedMaterial::SharedMaterial(const Ref<Shader>& shader) : material(CreateAsset<Material>(shader)) {}

SharedMaterial::~SharedMaterial() {
    DestroyImmediate(material);
}

}  // namespace vokri::Common::Extensions
