/*
 * Routes one shader value to where the object's picture takes it from: a renderer's overrides, the
 * renderer's shared material, or the material its graphic shows. `UpdateMaterial` first puts the
 * right material or an empty override block in place, and the `Write` overloads then remember the
 * value and send it on. For a graphic, the cache functions keep a source and a copy of it, which
 * several writers on one object may hold together.
 */
#include "scenekit/vfx/ShaderPropertyWriter.h"

#include "platform/device/Application.h"
#include "platform/render/Renderer.h"
#include "platform/scene/CachedComponent.h"
#include "platform/ui/graphics/Graphic.h"

namespace vokri::DudoDod::VFXKit {

using namespace engine;

const Ref<Renderer>& ShaderPropertyWriter::renderer() const {
    return CachedComponent(m_owner, m_renderer);
}

const Ref<Graphic>& ShaderPropertyWriter::graphic() const {
    return CachedComponent(m_owner, m_graphic);
}

const Ref<Material>& ShaderPropertyWriter::graphicCacheMaterial() {
    // The copy is made at the first need. Without a graphic or a material on it the result stays
    // null, and the next call tries again.
    if (!m_graphicCacheMaterial) CacheGraphicMaterial();
    return m_graphicCacheMaterial;
}

const Ref<Material>& ShaderPropertyWriter::graphicCacheSharedMaterial() {
    if (!m_graphicCacheSharedMaterial) CacheGraphicMaterial();
    return m_graphicCacheSharedMaterial;
}

bool ShaderPropertyWriter::useShared() const {
    return mUseShared || !Application::Get().isPlaying;
}

void ShaderPropertyWriter::setUseShared(bool shared) {
    mUseShared = shared;
    UpdateMaterial();
}

void ShaderPropertyWriter::UpdateMaterial() {
    mPreUseShared = mUseShared;
    if (renderer()) {
        // Overrides left from private writes would hide the value in the shared material.
        if (useShared()) m_renderer->overrides.Clear();
    } else if (graphic()) {
        const Ref<Material> material = useShared() ? graphicCacheSharedMaterial() : graphicCacheMaterial();
        m_graphic->SetMaterial(material);
    }
}

template <class V>
void ShaderPropertyWriter::WriteWith(void (PropertyBlock::*set)(std::string_view, V), V value) {
    // Stays null when the object has neither a renderer nor a graphic with a material, and then
    // only the remembered value changes.
    PropertyBlock* target = nullptr;
    if (!renderer()) {
        // `useShared` is not asked here, as the graphic's current material takes the value.
        // `UpdateMaterial` must have installed the copy before, or the write lands in the source.
        if (graphic()) target = m_graphic->GetMaterial().Get();
    } else if (useShared()) {
        target = m_renderer->SharedMaterial().Get();
    } else {
        target = &m_renderer->overrides;
        target->Clear();
    }
    if (target) (target->*set)(propertyName, value);
}

void ShaderPropertyWriter::Write(int value) {
    WriteWith(&PropertyBlock::SetInt, m_iValueInt = value);
}

void ShaderPropertyWriter::Write(float value) {
    WriteWith(&PropertyBlock::SetFloat, m_fValueFloat = value);
}

void ShaderPropertyWriter::Write(Color value) {
    WriteWith(&PropertyBlock::SetColor, m_colValueColor = value);
}

void ShaderPropertyWriter::Write(Vector4 value) {
    WriteWith(&PropertyBlock::SetVector, m_v4ValueVector = value);
}

bool ShaderPropertyWriter::IsUsable() const {
    if (propertyName.empty() || propertyType == PropertyType::None) return false;
    return (renderer() && m_renderer->SharedMaterial()) || (graphic() && m_graphic->GetMaterial());
}

const ShaderPropertyWriter* ShaderPropertyWriter::OtherHolderOf(const Ref<Material>& material) const {
    // Callers rule out null first, since a null material would match every other writer that has
    // no copy yet.
    const ShaderPropertyWriter* holder = nullptr;
    m_owner.ForEachComponent<ShaderPropertyWriter>([&](const ShaderPropertyWriter& other) {
        if (&other != this && other.m_graphicCacheMaterial == material) holder = &other;
    });
    return holder;
}

void ShaderPropertyWriter::CacheGraphicMaterial() {
    const Ref<Material> current = graphic() ? m_graphic->GetMaterial() : nullptr;
    // Meeting the own copy again must end here, or it would be copied as if it were a source.
    if (!current || current == m_graphicCacheMaterial) return;

    DestroyImmediate(m_graphicCacheMaterial);
    // Writers that took each other's copies for new sources would go on copying for ever.
    if (const ShaderPropertyWriter* other = OtherHolderOf(current)) {
        // If writer A turned M into a copy, writer B finds that copy on the graphic. B then takes
        // M as its source and A's copy as its own, so both write to one material.
        m_graphicCacheSharedMaterial = other->m_graphicCacheSharedMaterial;
        m_graphicCacheMaterial = current;
        return;
    }
    m_graphicCacheSharedMaterial = current;
    m_graphicCacheMaterial = current->Copy();
    m_graphicCacheMaterial->SetName(current->Name() + "(Instance)");
}

void ShaderPropertyWriter::ReleaseGraphicMaterial() {
    const Ref<Material> copy = std::exchange(m_graphicCacheMaterial, nullptr);
    // The last holder cleans up; an earlier one merely forgets the copy.
    if (!copy || OtherHolderOf(copy)) return;
    // The source goes back before the copy is destroyed, so that the graphic is not left with a
    // dead material. A material that something else has set since then stays.
    if (m_graphic && m_graphic->GetMaterial() == copy) m_graphic->SetMaterial(m_graphicCacheSharedMaterial);
    DestroyImmediate(copy);
}

}  // namespace vokri::DudoDod::VFXKit
