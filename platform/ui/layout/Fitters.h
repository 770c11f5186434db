#pragma once

#include "platform/ui/layout/LayoutComponent.h"

namespace vokri::engine {

/// Gives its rectangle the size that the text, image or group on the same object asks for.
class ContentFitter : public LayoutComponent, public SelfArranger {
public:
    enum class Fit { Unconstrained, Min, Preferred };

    static void Describe(Type<ContentFitter>& type);

    Fit FitAlong(int axis) const { return axis == 0 ? m_horizontal : m_vertical; }
    void SetFitAlong(int axis, Fit fit) { ChangeLayout(axis == 0 ? m_horizontal : m_vertical, fit); }

    void Arrange(int axis) override;

private:
    Fit m_horizontal = Fit::Unconstrained;
    Fit m_vertical = Fit::Unconstrained;
};

/// Keeps its rectangle at a ratio of width to height.
class AspectFitter : public LayoutComponent, public SelfArranger {
public:
    enum class Mode {
        HeightFromWidth,
        WidthFromHeight,
        FitParent,    ///< As large as fits inside the parent.
        CoverParent,  ///< As small as covers the parent.
    };

    static void Describe(Type<AspectFitter>& type);

    void SetMode(Mode mode) { ChangeLayout(m_mode, mode); }
    /// One that is not a finite number above 0 leaves the rectangle alone.
    void SetRatio(float ratio) { ChangeLayout(m_ratio, ratio); }

    void Arrange(int axis) override;

private:
    void FitToParent(RectTransform& rect) const;

    Mode m_mode = Mode::FitParent;
    float m_ratio = 1;
};

}  // namespace vokri::engine
