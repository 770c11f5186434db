#pragma once

// Automatic layout runs in four passes over a tree of rectangles: widths are measured (children first) and arranged
// (parents first), then heights the same way, so a height may depend on a width. An `axis` is 0 for x and 1 for y.

#include "platform/scene/Ref.h"

namespace vokri::engine {

class RectTransform;

/// What a rectangle asks for along one axis. A negative value leaves the answer to others.
struct LayoutSizes {
    float min = -1;
    float preferred = -1;
    float flexible = -1;  ///< Its share of spare room, relative to its siblings.
};

/// A component that has a say in the size of its rectangle.
class SizeProvider {
public:
    /// Brings `SizesAlong(axis)` up to date. The children have been measured already.
    virtual void Measure(int /*axis*/) {}
    virtual LayoutSizes SizesAlong(int axis) const = 0;
    /// Among the components of one object, the highest priority that sets a value decides it.
    virtual int LayoutPriority() const { return 0; }

protected:
    ~SizeProvider() = default;
};

/// A component that sizes or places rectangles. Implement one of the two kinds below.
class Arranger {
public:
    virtual void Arrange(int axis) = 0;

protected:
    ~Arranger() = default;
};

/// Controls its own rectangle, and runs before a group on the same object.
class SelfArranger : public Arranger {};

/// Controls the rectangles of its children.
class ChildArranger : public Arranger {};

/// A component that can take its rectangle out of the parent's layout group.
class LayoutIgnorer {
public:
    virtual bool IgnoresLayout() const = 0;

protected:
    ~LayoutIgnorer() = default;
};

/// Has the rectangle, and the groups that it lies in, laid out before the canvases next draw. Costs nothing further
/// when no controller is concerned. An empty handle is ignored.
void MarkForLayout(const Ref<RectTransform>& rect);

/// Lays out the rectangle and the groups below it inside this call.
void RebuildLayoutNow(const Ref<RectTransform>& rect);

/// What the rectangle's enabled elements ask for, as last measured. What none of them sets is 0, and the preferred
/// size is at least the minimum.
LayoutSizes LayoutSizesOf(const RectTransform& rect, int axis);

}  // namespace vokri::engine
