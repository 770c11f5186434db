#pragma once

#include "uikit/effects/TxtExBase.h"

namespace vokri::engine {
class RawImage;
}

namespace vokri::Common::Extensions {

/// Makes a text glow. The text is drawn into a texture and blurred by the glow shader, and a raw image that the effect
/// adds below its object shows the result.
class TxtExGlow : public TxtExBase {
public:
    static void Describe(engine::Type<TxtExGlow>& type);

    Color GlowColor() const { return glowColor; }
    void SetGlowColor(Color color) { glowColor = color; }
    /// The radius in pixels.
    float GlowSize() const { return glowSize; }
    void SetGlowSize(float size) { glowSize = size; }
    float GlowSoft() const { return glowSoft; }
    void SetGlowSoft(float softness) { glowSoft = softness; }
    /// Stored for tools.
    bool AutoPingGlowImgInEditorMode() const { return autoPingGlowImgInEditorMode; }
    void SetAutoPingGlowImgInEditorMode(bool ping) { autoPingGlowImgInEditorMode = ping; }

    int WidthAddCeil() const override { return engine::CeilToInt(glowSize); }
    int HeightAddCeil() const override { return engine::CeilToInt(glowSize); }

protected:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnCheckDirty(bool& isDirty) override;
    void OnWillRenderCanvases(engine::CommandBuffer& commands, const engine::Mesh& textMesh, bool& isDirty) override;

private:
    /// Makes the glow image unless there is one, and says whether it did.
    bool InitImg();
    void RenderGlow(engine::CommandBuffer& commands);
    void ShowGlow(Vector2 center) const;

    Ref<engine::Shader> glowShader;
    Ref<engine::RawImage> glowImg;
    bool autoPingGlowImgInEditorMode = true;
    Color glowColor{1, 0.9215686f, 0.01568628f, 1};
    float glowSize = 6;
    float glowSoft = 0.7f;
    std::shared_ptr<SharedMaterial> glowMat;
    Ref<engine::RenderTexture> glowRt;
    // As last checked.
    Color preColor;
    float preSize = 0;
    float preSoft = 0;
    bool pingGlowImgOnce = false;  ///< For tools.
    Ref<engine::SceneObject> imgObj;
};

}  // namespace vokri::Common::Extensions
