/*
 * Blends a shader property from one value to another and writes the result on each update. `Begin`
 * sets up a tween on the object through `Launch` and plays it forward. Creation prepares the
 * material and subscribes to the graphic's dirty event, so that a replaced material is prepared in
 * turn; destruction undoes both. When the writer is not usable, the tween disables itself instead
 * of writing.
 */
#include "scenekit/vfx/VFXTweenShaderPropertyValue.h"

#include <fmt/core.h>

#include "platform/scene/World.h"
#include "platform/ui/graphics/Graphic.h"

namespace vokri::DudoDod::VFXKit {

using namespace engine;

void VFXTweenShaderPropertyValue::Describe(Type<Self>& type) {
    DescribeProperty(type.Base<VFXTweener>());
    type.Field("fromInt", &Self::fromInt)
        .Field("toInt", &Self::toInt)
        .Field("fromFloat", &Self::fromFloat)
        .Field("toFloat", &Self::toFloat)
        .Field("fromColor", &Self::fromColor)
        .Field("toColor", &Self::toColor)
        .Field("fromVector", &Self::fromVector)
        .Field("toVector", &Self::toVector);
}

// The member pointers select the fields of one value kind, so that the `Begin` overloads can share
// this body.
template <class V>
auto VFXTweenShaderPropertyValue::Launch(const Ref<SceneObject>& go, PropertyType type, std::string name,
                                         float duration, V value, V Self::*from, V Self::*to,
                                         V ShaderPropertyWriter::*written) -> Ref<Self> {
    const Ref<Self> handle = Tweener::Begin<Self>(go, duration);
    Self& tween = *handle;
    tween.propertyName = std::move(name);
    tween.propertyType = type;
    // Starting from the last written value avoids a jump: if 0.3 was written last and the target
    // is 1, the tween runs from 0.3 to 1.
    tween.*from = tween.*written;
    tween.*to = value;
    tween.PlayForward();
    return handle;
}

auto VFXTweenShaderPropertyValue::Begin(const Ref<SceneObject>& go, PropertyType propertyType, std::string propertyName,
                                        float duration, int value) -> Ref<Self> {
    return Launch(go, propertyType, std::move(propertyName), duration, value, &Self::fromInt, &Self::toInt,
                  &Self::m_iValueInt);
}

auto VFXTweenShaderPropertyValue::Begin(const Ref<SceneObject>& go, PropertyType propertyType, std::string propertyName,
                                        float duration, float value) -> Ref<Self> {
    return Launch(go, propertyType, std::move(propertyName), duration, value, &Self::fromFloat, &Self::toFloat,
                  &Self::m_fValueFloat);
}

auto VFXTweenShaderPropertyValue::Begin(const Ref<SceneObject>& go, PropertyType propertyType, std::string propertyName,
                                        float duration, Color value) -> Ref<Self> {
    return Launch(go, propertyType, std::move(propertyName), duration, value, &Self::fromColor, &Self::toColor,
                  &Self::m_colValueColor);
}

auto VFXTweenShaderPropertyValue::Begin(const Ref<SceneObject>& go, PropertyType propertyType, std::string propertyName,
                                        float duration, Vector4 value) -> Ref<Self> {
    return Launch(go, propertyType, std::move(propertyName), duration, value, &Self::fromVector, &Self::toVector,
                  &Self::m_v4ValueVector);
}

void VFXTweenShaderPropertyValue::CacheAndUpdateMaterial() {
    // Setting the graphic's material leads back here, also by way of the other tweens on the object.
    if (std::exchange(m_changingMaterial, true)) return;
    Guarded([this] {
        CacheGraphicMaterial();
        UpdateMaterial();
    });
    // If the flag stayed set, each later call would return at once and material changes would go
    // unnoticed.
    m_changingMaterial = false;
}

void VFXTweenShaderPropertyValue::OnCreate() {
    VFXTweener::OnCreate();
    CacheAndUpdateMaterial();
    // Without a graphic there is no event to follow, and `m_dirtyListener` stays `None`.
    if (!graphic()) return;
    m_dirtyListener = graphic()->materialDirtied.Add([self = Ref(this)] {
        if (self) self->CacheAndUpdateMaterial();
    });
}

void VFXTweenShaderPropertyValue::OnFirstFrame() {
    // An unusable tween skips the base's first frame as well.
    if (IsUsable())
        VFXTweener::OnFirstFrame();
    else
        SetEnabled(false);
}

void VFXTweenShaderPropertyValue::OnDestroy() {
    VFXTweener::OnDestroy();
    // The listener goes before the material is released, so that no change from here on leads back
    // into `CacheAndUpdateMaterial`.
    if (graphic()) graphic()->materialDirtied.Remove(m_dirtyListener);
    ReleaseGraphicMaterial();
}

void VFXTweenShaderPropertyValue::OnUpdate(float factor, bool) {
    if (!IsUsable()) return SetEnabled(false);
    // From 2 to 10 a factor of 0.25 gives 2 * 0.75 + 10 * 0.25 = 4. A factor of 1.25 overshoots to
    // 12.
    const auto blend = [factor](auto from, auto to) { return from * (1 - factor) + to * factor; };
    switch (propertyType) {
        // The blend is done in floating point and rounded only at the end, so an integer moves in
        // whole steps.
        case PropertyType::Int: return Write(RoundToInt(blend(fromInt, toInt)));
        case PropertyType::Float:
        case PropertyType::Range: return Write(blend(fromFloat, toFloat));
        case PropertyType::Color: return Write(Lerp(fromColor, toColor, factor));
        case PropertyType::Vector: return Write(blend(fromVector, toVector));
        case PropertyType::None:
        case PropertyType::Texture: return;
    }
    // Only a number that matches none of the cases gets here, since each of them returns.
    throw std::out_of_range(fmt::format("{} is no shader property type", static_cast<int>(propertyType)));
}

}  // namespace vokri::DudoDod::VFXKit
