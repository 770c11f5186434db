#pragma once

#include "platform/render/Lighting.h"
#include "platform/scene/Component.h"

namespace vokri::engine {
class Renderer;
}

namespace vokri::Common::Util {

/// Lets a template bring its own baked lighting: at creation it installs its lightmaps as the scene's and points its
/// renderers at them. The scene has one list of lightmaps, which belongs to whoever applied last.
class PrefabLightmapData : public engine::Component {
public:
    struct RendererInfo {
        static void Describe(engine::Type<RendererInfo>& type);

        Ref<engine::Renderer> renderer;
        int lightmapIndex = 0;
        Vector4 lightmapOffsetScale;  ///< The scale first, then the offset.
    };

    /// The fog at the time of the bake. It is kept for the game logic; the scene's fog is left alone.
    struct FogData {
        static void Describe(engine::Type<FogData>& type);

        bool useFog = false;
        Color fogColor;
        engine::FogMode fogMode = engine::FogMode::Linear;
        float fogDensity = 0;
        float fogStartDistance = 0;
        float fogEndDistance = 0;
    };

    static void Describe(engine::Type<PrefabLightmapData>& type);

    const std::vector<RendererInfo>& RendererInfos() const { return m_RendererInfo; }
    void SetRendererInfos(std::vector<RendererInfo> infos) { m_RendererInfo = std::move(infos); }
    const std::vector<Ref<engine::Texture>>& Lightmaps() const { return m_Lightmaps; }
    void SetLightmaps(std::vector<Ref<engine::Texture>> lightmaps) { m_Lightmaps = std::move(lightmaps); }
    FogData Fog() const { return fogData; }
    void SetFog(FogData fog) { fogData = fog; }

    /// Does nothing without renderer entries.
    void ApplyLightmaps();
    void ResetShow() { ApplyLightmaps(); }
    /// An index that names no entry is ignored.
    void SetRenderToList(const Ref<engine::Renderer>& renderer, int index);

protected:
    void OnCreate() override { ApplyLightmaps(); }

private:
    std::vector<RendererInfo> m_RendererInfo;
    std::vector<Ref<engine::Texture>> m_Lightmaps;
    FogData fogData;
};

}  // namespace vokri::Common::Util
