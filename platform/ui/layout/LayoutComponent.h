#pragma once

#include "platform/ui/canvas/UiComponent.h"
#include "platform/ui/layout/Layout.h"

namespace vokri::engine {

/// The base of the components that take part in layout: whatever changes one of them has its rectangle laid out again.
class LayoutComponent : public UiComponent {
public:
    static void Describe(Type<LayoutComponent>& type) { type.Base<Component>().Requires<RectTransform>(); }

protected:
    // A subclass that overrides one of these calls it too.
    void OnEnable() override { MarkLayoutDirty(); }
    void OnDisable() override { MarkForLayout(GetRectTransform()); }
    void OnParentChanged() override { MarkLayoutDirty(); }

    /// Not virtual: it runs whenever a child is added, in the middle of whatever is adding it.
    void MarkLayoutDirty() const {
        if (IsActiveAndEnabled()) MarkForLayout(GetRectTransform());
    }

    /// Stores a setting and, if it was new, marks the layout.
    template <class V>
    void ChangeLayout(V& field, const std::type_identity_t<V>& value) {
        if (field == value) return;
        field = value;
        MarkLayoutDirty();
    }
};

}  // namespace vokri::engine
