#pragma once

#include "platform/scene/Component.h"

namespace vokri {

/// A frame-rate meter with a readout in the upper-left corner, which shows whether or not it is measuring.
class Fps : public engine::Component {
public:
    static constexpr std::string_view TAG = "Fps ";

    static void Describe(engine::Type<Fps>& type);

    /// One switch for all meters.
    static bool isStartFps;
    /// The meter that last had its first frame.
    static Ref<Fps> mySelf;

    /// The rate over the last whole interval, to one decimal.
    float curFps() const { return fps; }

    /// Starts measuring and clears the totals.
    void StartFps();
    void EndFps();

    float f_UpdateInterval = 0.5f;  ///< Real seconds.

    // Over the intervals since `StartFps`.
    float totalFps = 0;
    int countFps = 0;
    int countFps25 = 0;  ///< Those with 25 frames a second or more.

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    float fps = 0;
    float f_LastTime = 0;
    float f_Frames = 0;
};

}  // namespace vokri
