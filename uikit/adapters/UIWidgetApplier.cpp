/*
 * Compares a widget's original rectangle with the root's and picks a mode for each axis, then
 * leaves the moving and resizing to UIWidgetAdapter. Init records the rectangle in the first
 * frame, and each CalculateAdapter chooses anew, so the modes follow a change of screen size.
 */
#include "uikit/adapters/UIWidgetApplier.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "uikit/adapters/UIRootAdapter.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UIWidgetApplier::Describe(Type<UIWidgetApplier>& type) {
    type.Base<UIWidgetAdapter>()
        .Field("m_bHorizontal", &UIWidgetApplier::m_bHorizontal)
        .Field("m_bVertical", &UIWidgetApplier::m_bVertical);
}

Bounds UIWidgetApplier::GetBounds(const Rect& rect, const Matrix4& matrix) {
    RectTransform::Corners corners;
    GetLocalCorners(rect, corners);
    return InternalGetBounds(corners, matrix);
}

void UIWidgetApplier::GetLocalCorners(const Rect& rect, std::span<Vector3> corners) {
    const RectTransform::Corners found{
        {{rect.x, rect.y, 0}, {rect.x, rect.YMax(), 0}, {rect.XMax(), rect.YMax(), 0}, {rect.XMax(), rect.y, 0}}};
    if (corners.size() < found.size())
        Log::Error("Calling GetLocalCorners with an array that is null or has less than 4 elements.");
    else
        std::ranges::copy(found, corners.begin());
}

Bounds UIWidgetApplier::InternalGetBounds(const RectTransform::Corners& corners, const Matrix4& matrix) {
    // A fourth component of 1 lets the matrix's translation act on the corner as well.
    const auto carried = [&](Vector3 corner) { return Vector3(matrix * Vector4(corner, 1)); };
    // The box starts at the first corner with no size. Starting at the origin would draw that
    // point into the box even where the rectangle lies far from it.
    Bounds bounds{carried(corners.front()), Vector3(0)};
    for (const Vector3& corner : corners) bounds.Encapsulate(carried(corner));
    return bounds;
}

void UIWidgetApplier::Init() {
    UIWidgetAdapter::Init();
    // The choice of mode needs the size before any stretching. A widget 1000 wide, stretched to a
    // screen of 1500, would otherwise count as large enough the next time and shrink back to 1000.
    m_rectOriginalRect = rectTransform()->GetRect();
}

void UIWidgetApplier::CalculateAdapter(Vector2& v2AdapterSize, Vector2& v2AdapterAnchoredPosition) {
    // Both rectangles are local already. The matrices cancel out unless something in between is scaled or turned.
    const RectTransform& screen = *root()->rectTransform();
    const Vector3 ownSize = GetBounds(m_rectOriginalRect, worldToLocalMatrix()).Size();
    const Vector3 screenSize = GetBounds(screen.GetRect(), screen.WorldToLocal()).Size();

    const auto choose = [&](int axis) {
        // A widget exactly as large as the screen is centred, not stretched.
        if (ownSize[axis] < screenSize[axis]) return AdaptMode::Stretch;
        // AlignCenter only moves, so the size is reset here in case an earlier adaptation
        // stretched it. An original 1600 is stretched to 2000 on a screen that wide, and returns
        // to 1600 if the screen becomes 1500.
        v2AdapterSize[axis] = originalSize()[axis];
        return AdaptMode::AlignCenter;
    };
    // The fields are written directly, since the setters would call SetDirty in the middle of an
    // adaptation. Modes set from outside are replaced here.
    m_horizontalAdaptMode = m_bHorizontal ? choose(0) : AdaptMode::None;
    m_verticalAdaptMode = m_bVertical ? choose(1) : AdaptMode::None;
    UIWidgetAdapter::CalculateAdapter(v2AdapterSize, v2AdapterAnchoredPosition);
}

Matrix4 UIWidgetApplier::worldToLocalMatrix() const {
    const Ref<Transform> parent = GetTransform()->Parent();
    return (parent ? parent : GetTransform())->WorldToLocal();
}

}  // namespace vokri::DudoDod::UIWidgetKit
