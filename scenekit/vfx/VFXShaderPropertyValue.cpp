/*
 * Drives material values frame by frame with two components. The first compares the field that
 * `propertyType` selects with the value last written and writes it late in the frame when they
 * differ. The second adds up a texture offset and sets it on its renderer's own material.
 */
#include "scenekit/vfx/VFXShaderPropertyValue.h"

#include "platform/base/Random.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"
#include "platform/ui/graphics/Graphic.h"

namespace vokri::DudoDod::VFXKit {

using namespace engine;

void VFXShaderPropertyValue::Describe(Type<VFXShaderPropertyValue>& type) {
    DescribeProperty(type.Base<VKBehaviour>());
    type.Field("mValueInt", &VFXShaderPropertyValue::mValueInt)
        .Field("mValueFloat", &VFXShaderPropertyValue::mValueFloat)
        .Field("mValueColor", &VFXShaderPropertyValue::mValueColor)
        .Field("mValueVector", &VFXShaderPropertyValue::mValueVector);
}

void VFXShaderPropertyValue::OnCreate() {
    CacheGraphicMaterial();
    UpdateMaterial();
}

void VFXShaderPropertyValue::OnLateFrame() {
    WriteIfChanged();
    // The graphic is marked in each late frame, whether or not a value was written.
    if (graphic()) graphic()->MarkMaterialDirty();
    if (mUseShared != mPreUseShared) UpdateMaterial();
}

void VFXShaderPropertyValue::WriteIfChanged() {
    // The second argument is the writer's record of its last write, and the type of the first
    // selects the `Write` overload.
    const auto write = [this](const auto& value, const auto& written) {
        if (value != written) Write(value);
    };
    switch (propertyType) {
        case PropertyType::Int: return write(mValueInt, m_iValueInt);
        case PropertyType::Float:
        case PropertyType::Range: return write(mValueFloat, m_fValueFloat);
        case PropertyType::Color: return write(mValueColor, m_colValueColor);
        case PropertyType::Vector: return write(mValueVector, m_v4ValueVector);
        // These kinds have no value field here, so there is nothing to compare.
        case PropertyType::None:
        case PropertyType::Texture: return;
    }
}

void VFXUVScroller::Describe(Type<VFXUVScroller>& type) {
    type.Base<VKBehaviour>()
        .Field("textureType", &VFXUVScroller::textureType)
        .Field("textureName", &VFXUVScroller::textureName)
        .Field("multiplier", &VFXUVScroller::multiplier)
        .Field("bRandomX", &VFXUVScroller::bRandomX)
        .Field("bRandomY", &VFXUVScroller::bRandomY);
}

void VFXUVScroller::OnFirstFrame() {
    if (bRandomX) mUvOffset.x = Random::Value();
    if (bRandomY) mUvOffset.y = Random::Value();
    mRenderer = GetComponent<Renderer>();
}

void VFXUVScroller::OnFrame() {
    // Multiplying by the frame's time makes the speed independent of the frame rate: a multiplier
    // of 0.5 moves the texture by 0.5 per second. The offset advances even while there is no
    // material.
    mUvOffset += multiplier * Time::Delta();
    if (const Ref<Material> material = mRenderer ? mRenderer->OwnMaterial() : nullptr)
        material->SetTextureOffset(textureName, mUvOffset);
}

}  // namespace vokri::DudoDod::VFXKit
