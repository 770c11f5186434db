#include "platform/ui/layout/Fitters.h"

#include <cmath>

namespace vokri::engine {

void ContentFitter::Describe(Type<ContentFitter>& type) {
    type.Base<LayoutComponent>()
        .Field("horizontal", &ContentFitter::m_horizontal)
        .Field("vertical", &ContentFitter::m_vertical);
}

void ContentFitter::Arrange(int axis) {
    if (FitAlong(axis) == Fit::Unconstrained) return;
    RectTransform& rect = *GetRectTransform();
    const LayoutSizes sizes = LayoutSizesOf(rect, axis);
    rect.SetSizeAlong(axis, FitAlong(axis) == Fit::Min ? sizes.min : sizes.preferred);
}

void AspectFitter::Describe(Type<AspectFitter>& type) {
    type.Base<LayoutComponent>().Field("mode", &AspectFitter::m_mode).Field("ratio", &AspectFitter::m_ratio);
}

void AspectFitter::Arrange(int axis) {
    if (!std::isfinite(m_ratio) || m_ratio <= 0) return;
    RectTransform& rect = *GetRectTransform();
    switch (m_mode) {
        case Mode::HeightFromWidth:
            if (axis == 1) rect.SetSizeAlong(1, rect.Size().x / m_ratio);
            break;
        case Mode::WidthFromHeight:
            if (axis == 0) rect.SetSizeAlong(0, rect.Size().y * m_ratio);
            break;
        case Mode::FitParent:
        case Mode::CoverParent: FitToParent(rect); break;
    }
}

void AspectFitter::FitToParent(RectTransform& rect) const {
    const Ref<RectTransform> parent = rect.Parent().As<RectTransform>();
    if (!parent) return;
    const Vector2 room = parent->Size();
    const bool fullWidth = (room.x < room.y * m_ratio) == (m_mode == Mode::FitParent);
    const Vector2 size = fullWidth ? Vector2(room.x, room.x / m_ratio) : Vector2(room.y * m_ratio, room.y);
    // Stretched, it hears of every change of the parent's size.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta(size - room);
}

}  // namespace vokri::engine
