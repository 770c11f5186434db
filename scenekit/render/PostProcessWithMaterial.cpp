/*
 * Sends the camera's picture from source to destination in a single copy. The material is read at
 * each call, so a change to the field shows in the next picture.
 */
#include "scenekit/render/PostProcessWithMaterial.h"

#include "platform/render/Drawing.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

namespace vokri::GameBase::GameTools {
using namespace engine;

void PostProcessWithMaterial::Describe(Type<PostProcessWithMaterial>& type) {
    type.Base<Component>().Field("_matPostProcess", &PostProcessWithMaterial::_matPostProcess);
}

void PostProcessWithMaterial::OnImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    Drawing::Copy(source, destination, _matPostProcess);
}

}  // namespace vokri::GameBase::GameTools
