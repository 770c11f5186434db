/*
 * Two meters share one counter: they restart it, count once per frame, and take the rate when
 * their interval is full. Taking the rate starts the next interval, so each reading covers its own
 * stretch of frames and none is counted twice.
 */
#include "scenekit/tools/FrameRateMeters.h"

#include "platform/base/Number.h"
#include "platform/scene/Time.h"
#include "platform/ui/graphics/Text.h"

namespace vokri::GameBase::GameTools {
using namespace engine;

void FrameCounter::Restart() {
    m_since = Time::Real();
    m_frames = 0;
}

float FrameCounter::Count() {
    ++m_frames;
    return Time::Real() - m_since;
}

float FrameCounter::TakeRate() {
    // 30 frames in 0.5 seconds give 60.
    const float rate = DivideOrZero(m_frames, Time::Real() - m_since);
    Restart();
    return rate;
}

void FpsUtil::Begin() {
    if (goFps) return;
    goFps = SceneObject::Create("FPS");
    goFps->KeepAcrossScenes();
    goFps->AddComponent<FpsUtil>();
}

void FpsUtil::End() {
    // The handle is emptied before the object goes, so a later `Begin` creates a new one. `fps`
    // keeps its last reading.
    DestroyImmediate(std::exchange(goFps, nullptr));
}

void FpsUtil::OnFrame() {
    if (m_counter.Count() >= m_UpdateShowDeltaTime) fps = m_counter.TakeRate();
}

void UIPAppState::Describe(Type<UIPAppState>& type) {
    type.Base<Component>()
        .Field("m_txtFps", &UIPAppState::m_txtFps)
        .Field("m_fUpdateInterval", &UIPAppState::m_fUpdateInterval);
}

void UIPAppState::OnFrame() {
    if (m_counter.Count() <= m_fUpdateInterval) return;
    const float rate = m_counter.TakeRate();
    if (m_txtFps) m_txtFps->SetText("fps:" + ToFixed(rate, 2));
}

}  // namespace vokri::GameBase::GameTools
