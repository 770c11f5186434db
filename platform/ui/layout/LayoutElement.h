#pragma once

#include "platform/ui/layout/LayoutComponent.h"

namespace vokri::engine {

/// Sizes given by hand, which override those of the graphic or group on the same object.
class LayoutElement : public LayoutComponent, public SizeProvider, public LayoutIgnorer {
public:
    static void Describe(Type<LayoutElement>& type);

    // Each is (width, height), and negative where it is not set.
    Vector2 MinSize() const { return m_minSize; }
    void SetMinSize(Vector2 size) { ChangeLayout(m_minSize, size); }
    Vector2 PreferredSize() const { return m_preferredSize; }
    void SetPreferredSize(Vector2 size) { ChangeLayout(m_preferredSize, size); }
    Vector2 FlexibleSize() const { return m_flexibleSize; }
    void SetFlexibleSize(Vector2 size) { ChangeLayout(m_flexibleSize, size); }

    bool IgnoresLayout() const override { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { ChangeLayout(m_ignoreLayout, ignore); }

    LayoutSizes SizesAlong(int axis) const override;
    int LayoutPriority() const override { return m_priority; }

private:
    Vector2 m_minSize{-1, -1};
    Vector2 m_preferredSize{-1, -1};
    Vector2 m_flexibleSize{-1, -1};
    bool m_ignoreLayout = false;
    int m_priority = 1;
};

}  // namespace vokri::engine
