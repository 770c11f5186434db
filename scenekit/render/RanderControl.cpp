/*
 * Writes colours and floats into the property overrides of a collected set of renderers, at once
 * or over time, and can put the materials' own values back. Direct writes and tweens both end in
 * Override, which notes the property's name and kind before it touches a renderer. The reset
 * methods work from those notes and from the materials collected beside the renderers. Collecting
 * must therefore come first, and a new collection starts with empty notes. Tweens are advanced
 * once per frame and hold at most one entry per property name.
 */
#include "scenekit/render/RanderControl.h"

#include <algorithm>

#include <fmt/core.h>

#include "platform/render/Renderer.h"
#include "platform/scene/World.h"

namespace vokri::GameBase::GameTools {
using namespace engine;

namespace {

// Keeps a tween alive beyond the frame in which it starts. With a duration of 0 it would count as
// finished right after writing its begin value, and OnFrame would erase it before the end value
// was written.
constexpr float kShortestTween = 0.0001f;

bool Declares(const Ref<Material>& material, std::string_view name) {
    return material && material->HasProperty(name);
}

// Looks at the material the renderer has now, not at the collected one, so a material swapped in
// later decides whether the property is written.
bool DrawsWith(const Ref<Renderer>& renderer, std::string_view name) {
    return renderer && Declares(renderer->SharedMaterial(), name);
}

}  // namespace

void RanderControl::Describe(Type<RanderControl>& type) {
    type.Base<Component>()
        .Method("ResetAllRanders", &RanderControl::ResetAllRanders)
        .Method("ResetColor", &RanderControl::ResetColor)
        .Method("ResetFloat", &RanderControl::ResetFloat)
        .Method("ResetAllProperty", &RanderControl::ResetAllProperty)
        .Method("CleanAllTween", &RanderControl::CleanAllTween)
        .Method("TestSetColor", &RanderControl::TestSetColor)
        .Method("TestColorTween", &RanderControl::TestColorTween)
        .Method("TestFloatTween", &RanderControl::TestFloatTween);
}

void RanderControl::ResetAllRanders() {
    m_collected = true;
    m_renders = GetComponentsInChildren<Renderer>();
    m_orginMaterials.clear();
    // A renderer without a material still adds its empty reference, because Restore pairs the two
    // lists by index.
    for (const Ref<Renderer>& renderer : m_renders) m_orginMaterials.push_back(renderer->SharedMaterial());
    m_dicHasChangedParam.Clear();
}

template <class Write>
void RanderControl::Override(std::string_view name, PAREM_TYPE type, Write write) {
    if (!m_collected) return;
    // The name is noted even if no renderer has the property. A later write of the other kind
    // replaces the noted one, and the reset methods then go by the latest.
    m_dicHasChangedParam.Set(name, type);
    for (const Ref<Renderer>& renderer : m_renders)
        if (DrawsWith(renderer, name)) write(renderer->overrides);
}

void RanderControl::SetColor(std::string_view strParam, Color color) {
    Override(strParam, PAREM_TYPE::COLOR, [&](PropertyBlock& overrides) { overrides.SetColor(strParam, color); });
}

void RanderControl::SetFloat(std::string_view strParam, float fValue) {
    Override(strParam, PAREM_TYPE::FLOAT, [&](PropertyBlock& overrides) { overrides.SetFloat(strParam, fValue); });
}

// A property that was never written is passed over silently. The note stays after the reset, so
// resetting again is possible and ResetAllProperty still covers the property.
void RanderControl::ResetColor(std::string_view strParam) {
    const PAREM_TYPE* written = m_dicHasChangedParam.Find(strParam);
    if (!written) return;
    if (*written == PAREM_TYPE::COLOR)
        Restore(strParam, *written);
    else
        Log::Error(fmt::format("RanderControl:ResetColor error strParam:{}", strParam));
}

void RanderControl::ResetFloat(std::string_view strParam) {
    const PAREM_TYPE* written = m_dicHasChangedParam.Find(strParam);
    if (!written) return;
    if (*written == PAREM_TYPE::FLOAT)
        Restore(strParam, *written);
    else
        Log::Error(fmt::format("RanderControl:ResetFloat error strParam:{}pType:COLOR", strParam));
}

void RanderControl::ResetAllProperty() {
    // Restore writes to the overrides directly. Going through SetColor or SetFloat would change
    // the map while this loop walks it.
    for (const auto& [name, type] : m_dicHasChangedParam) Restore(name, type);
}

void RanderControl::Restore(std::string_view name, PAREM_TYPE type) {
    for (size_t i = 0; i < m_renders.size(); ++i) {
        const Ref<Material>& original = m_orginMaterials[i];
        // Both materials must have the property: the current one to be drawn with it, the
        // collected one to supply the value.
        if (!DrawsWith(m_renders[i], name) || !Declares(original, name)) continue;
        if (type == PAREM_TYPE::COLOR)
            m_renders[i]->overrides.SetColor(name, original->GetColor(name));
        else
            m_renders[i]->overrides.SetFloat(name, original->GetFloat(name));
    }
}

void RanderControl::ColorTween(std::string_view strParam, Color colorBegin, Color colorEnd, bool bContinuou,
                               float fDuration, float fDelay) {
    RandCtrTween* running = FindTween(strParam);
    RandCtrTween& tween = running ? *running : m_listTween.emplace_back();
    // Assigning the whole struct also sets the elapsed time and the start flag back to their
    // defaults, so a running tween begins again with its delay. A float tween on the same name
    // turns into a colour tween.
    tween = {.m_bContinuou = bContinuou,
             .m_strParam = std::string(strParam),
             .m_type = PAREM_TYPE::COLOR,
             .m_colorBegin = colorBegin,
             .m_colorEnd = colorEnd,
             .m_fDuration = std::max(kShortestTween, fDuration),
             .m_fDelay = fDelay};
}

void RanderControl::FloatTween(std::string_view strParam, float fBegin, float fEnd, bool bContinuou, float fDuration,
                               float fDelay) {
    if (FindTween(strParam)) return;
    m_listTween.push_back({.m_bContinuou = bContinuou,
                           .m_strParam = std::string(strParam),
                           .m_type = PAREM_TYPE::FLOAT,
                           .m_fBegin = fBegin,
                           .m_fEnd = fEnd,
                           .m_fDuration = std::max(kShortestTween, fDuration),
                           .m_fDelay = fDelay});
}

void RanderControl::CleanAllTween(bool bReset) {
    m_listTween.clear();
    // Covers every noted property, including those written by SetColor and SetFloat without a
    // tween.
    if (bReset) ResetAllProperty();
}

// The pointer is good only until the list of tweens changes, so use it at once and don't keep it.
RanderControl::RandCtrTween* RanderControl::FindTween(std::string_view name) {
    const auto found = std::ranges::find(m_listTween, name, &RandCtrTween::m_strParam);
    return found == m_listTween.end() ? nullptr : &*found;
}

void RanderControl::OnFrame() {
    for (RandCtrTween& tween : m_listTween) Advance(tween);
    // Erasing comes after advancing, so a tween writes its end value in the same frame in which it
    // is dropped.
    std::erase_if(m_listTween, [](const RandCtrTween& tween) { return tween.IsFinished(); });
}

// With a delay of 1, a duration of 2 and frames of 0.5, the second frame writes the begin value
// and sets the time to 0. The next three write t = 0.25, 0.5 and 0.75 if the tween is continuous,
// and the fourth writes the end value. Time beyond the delay is not carried over into the tween.
void RanderControl::Advance(RandCtrTween& tween) {
    tween.m_fCurTime += Time::Delta();
    if (!tween.m_bStart) {
        if (tween.m_fCurTime < tween.m_fDelay) return;
        tween.m_bStart = true;
        tween.m_fCurTime = 0;
        Show(tween, tween.m_colorBegin, tween.m_fBegin);
    } else if (tween.IsFinished()) {
        Show(tween, tween.m_colorEnd, tween.m_fEnd);
    } else if (tween.m_bContinuou) {
        const float t = tween.m_fCurTime / tween.m_fDuration;
        Show(tween, Lerp(tween.m_colorBegin, tween.m_colorEnd, t), Lerp(tween.m_fBegin, tween.m_fEnd, t));
    }
}

// The tween's kind picks one of the two values. The other comes from the unused defaults and is
// ignored.
void RanderControl::Show(const RandCtrTween& tween, Color color, float value) {
    if (tween.m_type == PAREM_TYPE::COLOR)
        SetColor(tween.m_strParam, color);
    else
        SetFloat(tween.m_strParam, value);
}

}  // namespace vokri::GameBase::GameTools
