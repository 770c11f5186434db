#pragma once

#include "platform/ui/canvas/RectTransform.h"
#include "scenekit/tween/Tweener.h"

namespace vokri::DudoDod::UIWidgetKit {

/// The base of the tweens of UI elements.
class UITweener : public Tweener {
public:
    /// Empty when the object has a plain transform.
    const Ref<engine::RectTransform>& cacheRectTransform() const {
        if (!m_rectTransform) m_rectTransform = cacheTransform().As<engine::RectTransform>();
        return m_rectTransform;
    }

private:
    mutable Ref<engine::RectTransform> m_rectTransform;
};

}  // namespace vokri::DudoDod::UIWidgetKit
