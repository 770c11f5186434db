#include "platform/ui/layout/LayoutGroup.h"

namespace vokri::engine {
namespace {

/// A disabled ignorer counts too, so that switching one off does not drop its rectangle into the group.
bool IsIgnored(const RectTransform& child) {
    bool ignored = false;
    child.ForEachComponent<LayoutIgnorer>([&](LayoutIgnorer& ignorer) { ignored |= ignorer.IgnoresLayout(); });
    return ignored;
}

}  // namespace

void Insets::Describe(Type<Insets>& type) {
    type.Field("left", &Insets::left)
        .Field("right", &Insets::right)
        .Field("top", &Insets::top)
        .Field("bottom", &Insets::bottom);
}

void LayoutGroup::Describe(Type<LayoutGroup>& type) {
    type.Base<LayoutComponent>()
        .Field("padding", &LayoutGroup::m_padding)
        .Field("childAlignment", &LayoutGroup::m_childAlignment);
}

void LayoutGroup::Measure(int axis) {
    if (axis != 0) return;
    m_tracker.Clear();
    m_children.clear();
    const Transform& own = *GetTransform();
    for (int i = 0; i < own.ChildCount(); ++i) {
        const Ref<RectTransform> child = own.Child(i).As<RectTransform>();
        if (child && child->Object()->IsActiveInHierarchy() && !IsIgnored(*child)) m_children.push_back(child);
    }
}

void LayoutGroup::OnDisable() {
    m_tracker.Clear();
    LayoutComponent::OnDisable();
}

float LayoutGroup::StartOffset(int axis, float length) const {
    const float spare = GetRectTransform()->Size()[axis] - (length + m_padding.Total(axis));
    return m_padding.Leading(axis) + spare * SpareShare(m_childAlignment)[axis];
}

}  // namespace vokri::engine
