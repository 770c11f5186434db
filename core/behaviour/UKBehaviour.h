#pragma once

#include "platform/ui/canvas/UiComponent.h"

namespace vokri::DudoDod::UIWidgetKit {

/// The base of the UI kit's widgets.
class UKBehaviour : public engine::UiComponent {
public:
    /// Empty while the object has a plain transform.
    Ref<engine::RectTransform> cacheRectTransform() const {
        if (!m_cacheRectTransform) m_cacheRectTransform = GetRectTransform();
        return m_cacheRectTransform;
    }

protected:
    UKBehaviour() = default;

private:
    mutable Ref<engine::RectTransform> m_cacheRectTransform;
};

}  // namespace vokri::DudoDod::UIWidgetKit
