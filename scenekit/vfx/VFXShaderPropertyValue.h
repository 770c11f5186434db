#pragma once

#include "scenekit/vfx/ShaderPropertyWriter.h"
#include "scenekit/vfx/VKBehaviour.h"

namespace vokri::DudoDod::VFXKit {

/// Holds the value of one shader property in a field that can be animated, and writes it late in each frame in which
/// it has changed.
class VFXShaderPropertyValue : public VKBehaviour, public ShaderPropertyWriter {
public:
    static void Describe(engine::Type<VFXShaderPropertyValue>& type);

    VFXShaderPropertyValue() : ShaderPropertyWriter(static_cast<Component&>(*this)) {}

    // The setters write at once, whatever `propertyType` is.
    int valueInt() const { return mValueInt; }
    void setValueInt(int value) { Write(mValueInt = value); }
    float valueFloat() const { return mValueFloat; }
    void setValueFloat(float value) { Write(mValueFloat = value); }
    Color valueColor() const { return mValueColor; }
    void setValueColor(Color value) { Write(mValueColor = value); }
    Vector4 valueVector() const { return mValueVector; }
    void setValueVector(Vector4 value) { Write(mValueVector = value); }

    int mValueInt = 0;
    float mValueFloat = 0;
    Color mValueColor = engine::kWhite;
    Vector4 mValueVector;

protected:
    void OnCreate() override;
    void OnLateFrame() override;
    void OnDestroy() override { ReleaseGraphicMaterial(); }

private:
    void WriteIfChanged();
};

/// Scrolls one texture of its renderer's own material in scaled time.
class VFXUVScroller : public VKBehaviour {
public:
    static void Describe(engine::Type<VFXUVScroller>& type);

    int textureType = 0;  ///< For tools only.
    std::string textureName;
    Vector2 multiplier;  ///< Per second.
    // Start that axis at a random offset.
    bool bRandomX = false;
    bool bRandomY = false;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Vector2 mUvOffset;
    Ref<engine::Renderer> mRenderer;
};

}  // namespace vokri::DudoDod::VFXKit
