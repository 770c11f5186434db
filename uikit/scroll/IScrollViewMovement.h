#pragma once

#include "platform/base/Event.h"

namespace vokri::DudoDod::UIWidgetKit {

/// Scrolling seen along one axis, from the start (the left or the top) to the end.
class IScrollViewMovement {
public:
    /// Called when an animated scroll has run to its end: never after an instant, ignored or interrupted one.
    using ScrollComplete = Delegate<void()>;

    /// How far the content is from the start, in its own units. Negative when it scrolls horizontally.
    virtual float scrollPosition() const = 0;
    virtual void setScrollPosition(float value) = 0;
    /// 0 at the start and 1 at the end.
    virtual float scrollNormalizedPosition() const = 0;
    virtual void setScrollNormalizedPosition(float value) = 0;

    virtual void StopMovement() = 0;
    virtual void ScrollToStart(bool instant, float duration, ScrollComplete scrollComplete) = 0;
    virtual void ScrollToEnd(bool instant, float duration, ScrollComplete scrollComplete) = 0;
    virtual void ScrollToPosition(float targetScrollPosition, bool instant, float duration,
                                  ScrollComplete scrollComplete) = 0;
    virtual void ScrollToNormalizedPosition(float targetScrollNormalizedPosition, bool instant, float duration,
                                            ScrollComplete scrollComplete) = 0;

protected:
    ~IScrollViewMovement() = default;
};

}  // namespace vokri::DudoDod::UIWidgetKit
