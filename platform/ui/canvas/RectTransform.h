#pragma once

#include <array>

#include "platform/scene/Transform.h"

namespace vokri::engine {

/// The values of a rectangle that something else has taken over, as bits.
enum class DrivenValues : uint32_t {
    None = 0,
    AnchoredX = 1 << 0,
    AnchoredY = 1 << 1,
    AnchorsX = 1 << 2,
    AnchorsY = 1 << 3,
    SizeX = 1 << 4,
    SizeY = 1 << 5,
    Pivot = 1 << 6,
    Rotation = 1 << 7,
    Scale = 1 << 8,

    AnchoredPosition = AnchoredX | AnchoredY,
    Anchors = AnchorsX | AnchorsY,
    Size = SizeX | SizeY,
    All = AnchoredPosition | Anchors | Size | Pivot | Rotation | Scale,
};

constexpr DrivenValues operator|(DrivenValues a, DrivenValues b) {
    return static_cast<DrivenValues>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

enum class Edge { Left, Right, Top, Bottom };

/// A transform with a rectangle, pinned to its parent's rectangle by two anchors. A parent that is no rectangle
/// counts as one of size 0. An axis is 0 for x and 1 for y.
///
/// The size is the span of the anchors plus the size delta. The anchored position leads from the anchors (blended by
/// the pivot) to the pivot, which is the local origin; the local position is another view of it. Changing the anchors,
/// the pivot or the parent's size keeps the anchored position and the size delta.
class RectTransform : public Transform {
public:
    /// Lower left, upper left, upper right, lower right.
    using Corners = std::array<Vector3, 4>;

    static void Describe(Type<RectTransform>& type);

    /// A new active object with a rectangle, on its parent's layer.
    static Ref<RectTransform> Create(std::string name, const Ref<Transform>& parent = nullptr);

    Vector2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, m_anchorMax); }
    Vector2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 anchor) { SetAnchors(m_anchorMin, anchor); }
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return m_pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 delta);
    Vector2 AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vector2 position);
    /// With the local z.
    Vector3 AnchoredPosition3D() const { return {m_anchoredPosition, LocalPosition().z}; }
    void SetAnchoredPosition3D(Vector3 position);

    /// From the lower-left anchor to the lower-left corner. Setting it leaves the other corner where it is.
    Vector2 OffsetMin() const { return m_anchoredPosition - m_sizeDelta * m_pivot; }
    void SetOffsetMin(Vector2 offset) { SetOffsets(offset, OffsetMax()); }
    /// From the upper-right anchor to the upper-right corner.
    Vector2 OffsetMax() const { return m_anchoredPosition + m_sizeDelta * (1.0f - m_pivot); }
    void SetOffsets(Vector2 min, Vector2 max);

    /// Makes the rectangle that long, whatever its anchors.
    void SetSizeAlong(int axis, float size);
    /// Anchors one axis to an edge of the parent, `inset` away from it.
    void DockTo(Edge edge, float inset, float size);
    /// Stretches it over the whole parent.
    void FillParent();

    /// In local space.
    const Rect& GetRect() const { return m_rect; }
    Vector2 Size() const { return m_rect.Size(); }
    /// Moved by the local position; rotation and scale play no part.
    Rect RectInParent() const;
    Corners LocalCorners() const;
    Corners WorldCorners() const;

    /// The component whose `DrivenTracker` holds this rectangle, if any.
    Ref<Component> Driver() const { return m_driver; }
    DrivenValues Driven() const { return m_driver ? m_driven : DrivenValues::None; }

protected:
    // A layout group above must hear of these even when the object has no other component.
    void OnEnable() override;
    void OnDisable() override;

    void OnMoved() override;
    void OnAttached(bool keepWorldPose) override;

private:
    friend class DrivenTracker;

    Rect ParentRect() const;
    Vector2 AnchorPoint(const Rect& parent) const;
    /// Derives the rectangle and the local position, here and below, and then tells those whose rectangle changed.
    void Refresh();
    void Solve();
    void AnnounceResize();

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100, 100};
    Vector2 m_anchoredPosition{0, 0};
    Rect m_rect{-50, -50, 100, 100};
    bool m_resized = false;  ///< The notice is still to be sent.
    DrivenValues m_driven = DrivenValues::None;
    Ref<Component> m_driver;
};

/// Records which values of which rectangles a layout controller sets. It only records: the setters still work.
class DrivenTracker {
public:
    void Add(const Ref<Component>& driver, const Ref<RectTransform>& rect, DrivenValues values);
    /// Releases the rectangles, except those that another driver has taken since.
    void Clear();

private:
    Ref<Component> m_driver;
    std::vector<Ref<RectTransform>> m_rects;
};

}  // namespace vokri::engine
