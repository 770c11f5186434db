/*
 * Decides whether an element takes a pointer by testing the pointer's position against a shape.
 * The screen point is first brought into local space, then the current type picks the test, and
 * the invert flag decides what a hit means. The rectangle is tested against a derived Rect that
 * has to be refreshed when centre or size change, while the other shapes read their settings
 * directly.
 */
#include "uikit/input/UIRaycastFilter.h"

#include "platform/render/PolygonCollider.h"
#include "platform/ui/canvas/RectUtility.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UIRaycastFilter::Describe(Type<UIRaycastFilter>& type) {
    type.Base<UKBehaviour>()
        .Field("m_filterType", &UIRaycastFilter::m_filterType)
        .Field("m_v2Center", &UIRaycastFilter::m_v2Center)
        .Field("m_v2Size", &UIRaycastFilter::m_v2Size)
        .Field("m_fRadius", &UIRaycastFilter::m_fRadius)
        .Field("m_polygon", &UIRaycastFilter::m_polygon)
        .Field("m_bInvert", &UIRaycastFilter::m_bInvert)
        .Field("m_bScale", &UIRaycastFilter::m_bScale)
        .Field("m_onFilter", &UIRaycastFilter::m_onFilter);
}

Ref<PolygonCollider> UIRaycastFilter::polygon() {
    if (!m_polygon) m_polygon = GetOrAddComponent<PolygonCollider>();
    return m_polygon;
}

void UIRaycastFilter::SetRectangle(Vector2 center, Vector2 size) {
    m_v2Center = center;
    m_v2Size = size;
    // The Rect is given by its minimum corner: centre (10, 0) and size (40, 20) put it at (-10,
    // -10).
    const Vector2 corner = center - size * 0.5f;
    m_rect = {corner.x, corner.y, size.x, size.y};
}

void UIRaycastFilter::SetRound(Vector2 center, float radius) {
    m_v2Center = center;
    m_fRadius = radius;
}

void UIRaycastFilter::SetEllipse(Vector2 center, Vector2 size) {
    m_v2Center = center;
    m_v2Size = size;
}

void UIRaycastFilter::UpdateFilter() {
    // The Rect is not a described field, so the first frame comes through here to derive it from
    // the described centre and size.
    if (m_filterType == FilterType::Rectangle) UpdateRectangle();
}

bool UIRaycastFilter::AcceptsPoint(Vector2 screenPoint, const Ref<Camera>& camera) {
    const Ref<RectTransform> element = rectTransform();
    // Without a transform or a local counterpart of the screen point, the point counts as outside.
    const auto localPoint = element ? RectUtility::ScreenToLocal(*element, screenPoint, camera) : std::nullopt;
    const bool inside = localPoint && IsInShape(screenPoint, *localPoint);
    // Uninverted, a point inside gives true == false and is refused. The type `None` has no
    // inside, so it takes every point, or none when inverted.
    return inside == m_bInvert;
}

bool UIRaycastFilter::IsInShape(Vector2 screenPoint, Vector2 localPoint) {
    switch (m_filterType) {
        case FilterType::Rectangle: return IsInRectangle(screenPoint, localPoint);
        case FilterType::Round: return IsInRound(screenPoint, localPoint);
        case FilterType::Ellipse: return IsInEllipse(screenPoint, localPoint);
        case FilterType::Custom:
            // The polygon is tested in world space, unlike the other shapes, so the local point is
            // transformed at depth 0.
            return IsInCustom(screenPoint, localPoint, GetTransform()->TransformPoint({localPoint, 0}));
        default: return false;
    }
}

bool UIRaycastFilter::IsInRectangle(Vector2, Vector2 localPoint) const {
    return m_rect.Contains(localPoint);
}

bool UIRaycastFilter::IsInRound(Vector2, Vector2 localPoint) const {
    return glm::distance(localPoint, m_v2Center) <= m_fRadius;
}

bool UIRaycastFilter::IsInEllipse(Vector2, Vector2 localPoint) const {
    // Dividing by the half axes turns the ellipse into the unit circle: with size (40, 20), an
    // offset of (10, 5) becomes (0.5, 0.5), whose length 0.71 is inside. The size checks keep zero
    // out of the division.
    return m_v2Size.x > 0 && m_v2Size.y > 0 && glm::length((localPoint - m_v2Center) / (m_v2Size * 0.5f)) <= 1;
}

bool UIRaycastFilter::IsInCustom(Vector2, Vector2, Vector3 worldPoint) {
    return polygon()->Contains(worldPoint);
}

void UICanvasRaycastFilter::Describe(Type<UICanvasRaycastFilter>& type) {
    type.Base<UKBehaviour>().Field("m_bValid", &UICanvasRaycastFilter::m_bValid);
}

}  // namespace vokri::DudoDod::UIWidgetKit
