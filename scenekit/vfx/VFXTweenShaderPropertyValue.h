#pragma once

#include "scenekit/tween/Tweener.h"
#include "scenekit/vfx/ShaderPropertyWriter.h"

namespace vokri::DudoDod::VFXKit {

/// The base of the visual-effects kit's tweens.
class VFXTweener : public Tweener {};

/// Tweens one shader property. It disables itself when it has no property or no material. It follows a graphic that
/// is given another material.
class VFXTweenShaderPropertyValue : public VFXTweener, public ShaderPropertyWriter {
public:
    static void Describe(engine::Type<VFXTweenShaderPropertyValue>& type);

    // Play from the value of that kind which the object's tween last wrote.
    static Ref<VFXTweenShaderPropertyValue> Begin(const Ref<engine::SceneObject>& go, PropertyType propertyType,
                                                  std::string propertyName, float duration, int value);
    static Ref<VFXTweenShaderPropertyValue> Begin(const Ref<engine::SceneObject>& go, PropertyType propertyType,
                                                  std::string propertyName, float duration, float value);
    static Ref<VFXTweenShaderPropertyValue> Begin(const Ref<engine::SceneObject>& go, PropertyType propertyType,
                                                  std::string propertyName, float duration, Color value);
    static Ref<VFXTweenShaderPropertyValue> Begin(const Ref<engine::SceneObject>& go, PropertyType propertyType,
                                                  std::string propertyName, float duration, Vector4 value);

    VFXTweenShaderPropertyValue() : ShaderPropertyWriter(static_cast<Component&>(*this)) {}

    // The value last written; the setters write at once.
    int valueInt() const { return m_iValueInt; }
    void setValueInt(int value) { Write(value); }
    float valueFloat() const { return m_fValueFloat; }
    void setValueFloat(float value) { Write(value); }
    Color valueColor() const { return m_colValueColor; }
    void setValueColor(Color value) { Write(value); }
    Vector4 valueVector() const { return m_v4ValueVector; }
    void setValueVector(Vector4 value) { Write(value); }

    void CacheAndUpdateMaterial();

    int fromInt = 0, toInt = 0;
    float fromFloat = 0, toFloat = 0;
    Color fromColor = engine::kWhite, toColor = engine::kWhite;
    Vector4 fromVector, toVector;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    /// Only a colour stays between its ends when the ease overshoots.
    void OnUpdate(float factor, bool isFinished) override;

private:
    using Self = VFXTweenShaderPropertyValue;

    template <class V>
    static Ref<Self> Launch(const Ref<engine::SceneObject>& go, PropertyType type, std::string name, float duration,
                            V value, V Self::*from, V Self::*to, V ShaderPropertyWriter::*written);

    ListenerToken m_dirtyListener = ListenerToken::None;
    bool m_changingMaterial = false;
};

}  // namespace vokri::DudoDod::VFXKit
