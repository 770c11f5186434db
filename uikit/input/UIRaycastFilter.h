#pragma once

#include "core/behaviour/UKBehaviour.h"
#include "platform/ui/canvas/RaycastFilter.h"

namespace vokri::engine {
class PolygonCollider;
}

namespace vokri::DudoDod::UIWidgetKit {

/// Cuts a hole into its element that pointers pass through. Inverted, only that shape takes them.
/// Shapes lie in the element's local space, and setting one does not change the `type`.
class UIRaycastFilter : public UKBehaviour, public engine::RaycastFilter {
public:
    enum class FilterType : int32_t { None, Rectangle, Round, Ellipse, Custom };
    using FilterEvent = Event<bool>;

    static void Describe(engine::Type<UIRaycastFilter>& type);

    FilterType type() const { return m_filterType; }
    void setType(FilterType type) { Change(m_filterType, type); }
    Vector2 center() const { return m_v2Center; }
    void setCenter(Vector2 center) { Change(m_v2Center, center); }
    /// The full width and height of the rectangle or the ellipse.
    Vector2 size() const { return m_v2Size; }
    void setSize(Vector2 size) { Change(m_v2Size, size); }
    float radius() const { return m_fRadius; }
    void setRadius(float radius) { Change(m_fRadius, radius); }
    bool invert() const { return m_bInvert; }
    void setInvert(bool invert) { m_bInvert = invert; }
    /// The `Custom` shape. It is taken from the object, or added to it, on first use.
    Ref<engine::PolygonCollider> polygon();
    Ref<engine::RectTransform> rectTransform() { return cacheRectTransform(); }

    // These two are kept for the game logic; the filter neither reads the one nor raises the other.
    bool scale() const { return m_bScale; }
    void setScale(bool scale) { Change(m_bScale, scale); }
    FilterEvent& onFilter() { return m_onFilter; }
    void setOnFilter(FilterEvent event) { m_onFilter = std::move(event); }

    void SetRectangle(Vector2 center, Vector2 size);
    void SetRound(Vector2 center, float radius);
    void SetEllipse(Vector2 center, Vector2 size);

    /// Rebuilds what the current shape derives from its settings. Only the rectangle derives anything.
    void UpdateFilter();
    void UpdateRectangle() { SetRectangle(m_v2Center, m_v2Size); }
    void UpdateRound() {}
    void UpdateEllipse() {}

    bool AcceptsPoint(Vector2 screenPoint, const Ref<engine::Camera>& camera) override;

    // The rectangle includes only its minimum edges; the round shapes include their outline.
    bool IsInRectangle(Vector2 screenPoint, Vector2 localPoint) const;
    bool IsInRound(Vector2 screenPoint, Vector2 localPoint) const;
    bool IsInEllipse(Vector2 screenPoint, Vector2 localPoint) const;
    bool IsInCustom(Vector2 screenPoint, Vector2 localPoint, Vector3 worldPoint);

protected:
    void OnFirstFrame() override { UpdateFilter(); }
    void OnDestroy() override { m_onFilter.Clear(); }

private:
    template <class Value>
    void Change(Value& setting, Value value) {
        setting = value;
        UpdateFilter();
    }
    bool IsInShape(Vector2 screenPoint, Vector2 localPoint);

    FilterType m_filterType = FilterType::None;
    Vector2 m_v2Center{0};
    Vector2 m_v2Size{0};
    float m_fRadius = 0;
    Ref<engine::PolygonCollider> m_polygon;
    bool m_bInvert = false;
    bool m_bScale = false;
    FilterEvent m_onFilter;
    Rect m_rect;
};

/// Gives one answer for every point, so that its element takes all pointers or, by default, none.
class UICanvasRaycastFilter : public UKBehaviour, public engine::RaycastFilter {
public:
    static void Describe(engine::Type<UICanvasRaycastFilter>& type);

    bool AcceptsPoint(Vector2, const Ref<engine::Camera>&) override { return m_bValid; }

    bool m_bValid = false;
};

}  // namespace vokri::DudoDod::UIWidgetKit
