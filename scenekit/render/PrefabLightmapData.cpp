/*
 * Replaces the scene's baked lighting with the set stored in a component, and lets the engine find
 * its fields and methods by name. The renderer entries and the lightmap list form one set: each
 * entry's index counts from the start of that list, so the two must be changed together. New
 * entries, textures or renderers are only stored by the setters and reach the scene with the next
 * ApplyLightmaps.
 */
#include "scenekit/render/PrefabLightmapData.h"

#include "platform/content/Texture.h"
#include "platform/render/Renderer.h"

namespace vokri::Common::Util {
using namespace engine;

void PrefabLightmapData::RendererInfo::Describe(Type<RendererInfo>& type) {
    type.Field("renderer", &RendererInfo::renderer)
        .Field("lightmapIndex", &RendererInfo::lightmapIndex)
        .Field("lightmapOffsetScale", &RendererInfo::lightmapOffsetScale);
}

void PrefabLightmapData::FogData::Describe(Type<FogData>& type) {
    type.Field("useFog", &FogData::useFog)
        .Field("fogColor", &FogData::fogColor)
        .Field("fogMode", &FogData::fogMode)
        .Field("fogDensity", &FogData::fogDensity)
        .Field("fogStartDistance", &FogData::fogStartDistance)
        .Field("fogEndDistance", &FogData::fogEndDistance);
}

void PrefabLightmapData::Describe(Type<PrefabLightmapData>& type) {
    type.Base<Component>()
        .AtMostOne()
        .Field("m_RendererInfo", &PrefabLightmapData::m_RendererInfo)
        .Field("m_Lightmaps", &PrefabLightmapData::m_Lightmaps)
        .Field("fogData", &PrefabLightmapData::fogData)
        .Method("ApplyLightmaps", &PrefabLightmapData::ApplyLightmaps)
        .Method("ResetShow", &PrefabLightmapData::ResetShow);
}

void PrefabLightmapData::ApplyLightmaps() {
    if (m_RendererInfo.empty()) return;
    Lighting& lighting = Lighting::Get();
    lighting.directionalLightmaps = false;
    // The list is replaced and not appended to, which is why the stored indices can be handed to
    // the renderers below without an offset.
    lighting.lightmaps = m_Lightmaps;
    for (const RendererInfo& info : m_RendererInfo) {
        if (!info.renderer) continue;
        // Also an index outside the list, such as the -1 of a renderer that was baked without a lightmap.
        info.renderer->lightmapIndex = info.lightmapIndex;
        info.renderer->lightmapScaleOffset = info.lightmapOffsetScale;
    }
}

void PrefabLightmapData::SetRenderToList(const Ref<Renderer>& renderer, int index) {
    // With three entries, 0 to 2 are accepted, while -1 and 3 change nothing. The signed size
    // keeps the comparison with an int free of conversion to unsigned.
    if (index >= 0 && index < std::ssize(m_RendererInfo)) m_RendererInfo[index].renderer = renderer;
}

}  // namespace vokri::Common::Util
