#include "platform/ui/layout/Layout.h"

#include <algorithm>

#include "platform/ui/canvas/Rebuilds.h"
#include "platform/ui/canvas/RectTransform.h"

namespace vokri::engine {
namespace {

template <class Role, class Visit>
void ForEachEnabled(const Transform& place, Visit visit) {
    place.ForEachComponent<Component>([&](Component& component) {
        if (!component.IsActiveAndEnabled()) return;
        if (Role* role = dynamic_cast<Role*>(&component)) visit(*role);
    });
}

template <class Role>
bool HasEnabled(const Transform& place) {
    bool found = false;
    ForEachEnabled<Role>(place, [&](Role&) { found = true; });
    return found;
}

/// A pass goes no deeper than the groups reach. What lies beyond is a layout tree of its own.
void VisitGroupChildren(RectTransform& rect, int axis, void (*pass)(RectTransform&, int)) {
    if (!HasEnabled<ChildArranger>(rect)) return;
    for (int i = 0; i < rect.ChildCount(); ++i)
        if (const Ref<RectTransform> child = rect.Child(i).As<RectTransform>()) pass(*child, axis);
}

void MeasureTree(RectTransform& rect, int axis) {
    VisitGroupChildren(rect, axis, &MeasureTree);
    ForEachEnabled<SizeProvider>(rect, [&](SizeProvider& element) { element.Measure(axis); });
}

void ArrangeTree(RectTransform& rect, int axis) {
    ForEachEnabled<SelfArranger>(rect, [&](SelfArranger& fitter) { fitter.Arrange(axis); });
    ForEachEnabled<ChildArranger>(rect, [&](ChildArranger& group) { group.Arrange(axis); });
    VisitGroupChildren(rect, axis, &ArrangeTree);
}

void LayOut(RectTransform& root) {
    for (const int axis : {0, 1}) {
        MeasureTree(root, axis);
        ArrangeTree(root, axis);
    }
}

/// Settles one size among the elements of an object: the highest priority wins, and among equals the largest value.
struct Vote {
    void Cast(float offered, int offeredPriority) {
        if (offered < 0 || offeredPriority < priority) return;
        value = offeredPriority > priority ? offered : std::max(value, offered);
        priority = offeredPriority;
    }

    float value = 0;
    int priority = std::numeric_limits<int>::min();
};

}  // namespace

void MarkForLayout(const Ref<RectTransform>& rect) {
    if (!rect) return;
    Ref<RectTransform> root = rect;
    while (const Ref<RectTransform> parent = root->Parent().As<RectTransform>()) {
        if (!HasEnabled<ChildArranger>(*parent)) break;
        root = parent;
    }
    if (HasEnabled<ChildArranger>(*root) || HasEnabled<SelfArranger>(*root)) Rebuilds::QueueLayout(root, &LayOut);
}

void RebuildLayoutNow(const Ref<RectTransform>& rect) {
    if (rect) LayOut(*rect);
}

LayoutSizes LayoutSizesOf(const RectTransform& rect, int axis) {
    Vote min, preferred, flexible;
    ForEachEnabled<SizeProvider>(rect, [&](const SizeProvider& element) {
        const LayoutSizes sizes = element.SizesAlong(axis);
        const int priority = element.LayoutPriority();
        min.Cast(sizes.min, priority);
        preferred.Cast(sizes.preferred, priority);
        flexible.Cast(sizes.flexible, priority);
    });
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

}  // namespace vokri::engine
