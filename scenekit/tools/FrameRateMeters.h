#pragma once

#include "platform/scene/Component.h"

namespace vokri::engine {
class Text;
}

namespace vokri::GameBase::GameTools {

/// Counts frames against real time.
class FrameCounter {
public:
    void Restart();
    /// Counts this frame, and returns the seconds since the restart.
    float Count();
    /// The frames per second since the restart. Restarts.
    float TakeRate();

private:
    float m_since = 0;
    int m_frames = 0;
};

/// Measures the frame rate twice a second, from `Begin` to `End` and across scene loads.
class FpsUtil : public engine::Component {
public:
    /// Creates the keeper, "FPS", unless it exists.
    static void Begin();
    static void End();

    /// The latest reading.
    static inline float fps = 0;

protected:
    void OnCreate() override { m_counter.Restart(); }
    void OnFrame() override;

private:
    static constexpr float m_UpdateShowDeltaTime = 0.5f;
    static inline Ref<engine::SceneObject> goFps;

    FrameCounter m_counter;
};

/// Shows the frame rate in a text, as "fps:59.94".
class UIPAppState : public engine::Component {
public:
    static void Describe(engine::Type<UIPAppState>& type);

    Ref<engine::Text> m_txtFps;
    float m_fUpdateInterval = 0.5f;  ///< In real seconds.

protected:
    void OnFirstFrame() override { m_counter.Restart(); }
    void OnFrame() override;

private:
    FrameCounter m_counter;
};

}  // namespace vokri::GameBase::GameTools
