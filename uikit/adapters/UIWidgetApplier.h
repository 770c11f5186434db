#pragma once

#include <span>

#include "uikit/adapters/UIWidgetAdapter.h"

namespace vokri::DudoDod::UIWidgetKit {

/// Keeps a background covering the screen by choosing its own mode for each axis: where it is large enough it is
/// centred at its original size, and where it is not it is stretched.
class UIWidgetApplier : public UIWidgetAdapter {
public:
    static void Describe(engine::Type<UIWidgetApplier>& type);

    // Whether it acts on that axis.
    bool horizontal() const { return m_bHorizontal; }
    void setHorizontal(bool value) { Change(m_bHorizontal, value); }
    bool vertical() const { return m_bVertical; }
    void setVertical(bool value) { Change(m_bVertical, value); }

    /// The box around the rectangle's corners, taken through the matrix.
    static Bounds GetBounds(const Rect& rect, const Matrix4& matrix);
    /// Lower left, upper left, upper right, lower right. With room for fewer it logs an error and writes nothing.
    static void GetLocalCorners(const Rect& rect, std::span<Vector3> corners);
    static Bounds InternalGetBounds(const engine::RectTransform::Corners& corners, const Matrix4& matrix);

protected:
    void Init() override;
    void CalculateAdapter(Vector2& v2AdapterSize, Vector2& v2AdapterAnchoredPosition) override;

private:
    /// The parent's, or its own when it has no parent.
    Matrix4 worldToLocalMatrix() const;

    bool m_bHorizontal = true;
    bool m_bVertical = true;
    Rect m_rectOriginalRect;
};

}  // namespace vokri::DudoDod::UIWidgetKit
