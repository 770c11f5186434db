#pragma once

// Two adapters that act once, and need no service.

#include "platform/scene/Component.h"

namespace vokri::GameBase::GameTools {

/// On a screen with a notch, moves its rectangle's left anchor inwards when it is created.
class AutoAdapter : public engine::Component {
public:
    /// The inset in screen pixels, for game code to set beforehand. 0 stands for 6% of the width.
    static inline int NOSAFE_AREA = 0;

    static bool IsNotchScreen();

protected:
    void OnCreate() override;
};

/// In its first frame, enlarges a picture by as much as the screen is wider than the design, so that it still fills it.
class AutoRectAdapter : public engine::Component {
public:
    static void Describe(engine::Type<AutoRectAdapter>& type);

    int iDesignWidth = 1560;
    int iDesignHeight = 720;

protected:
    void OnFirstFrame() override;
};

}  // namespace vokri::GameBase::GameTools
