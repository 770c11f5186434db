/*
 * Moves the two-part layout values of a UI rectangle to and from loose floats. A setter packs its
 * floats into one vector and makes a single call on the rectangle; a getter reads one property and
 * passes it through Spread. Nothing is cached here, so a getter reports what the rectangle holds
 * at that moment.
 */
#include "core/util/RectTransformEx.h"

#include "platform/ui/canvas/RectTransform.h"

namespace vokri::RectTransformEx {

using namespace engine;

namespace {

void Spread(Vector2 value, float& x, float& y) {
    x = value.x;
    y = value.y;
}

}  // namespace

void SetRectTransformAnchorPosition(const Ref<RectTransform>& rect, float _x, float _y) {
    // Both parts are written together, so to change one alone a caller must first read the pair
    // and pass the other back.
    rect->SetAnchoredPosition({_x, _y});
}

void GetRectTransformAnchorPosition(const Ref<RectTransform>& rect, float& x, float& y) {
    // The property is read once, so x and y belong to the same reading.
    Spread(rect->AnchoredPosition(), x, y);
}

void SetRectTransformSizeDelta(const Ref<RectTransform>& rect, float _x, float _y) {
    rect->SetSizeDelta({_x, _y});
}

void GetRectTransformSizeDelta(const Ref<RectTransform>& rect, float& x, float& y) {
    Spread(rect->SizeDelta(), x, y);
}

void SetRectTransformAnchorMax(const Ref<RectTransform>& rect, float _x, float _y) {
    rect->SetAnchorMax({_x, _y});
}

void GetRectTransformAnchorMax(const Ref<RectTransform>& rect, float& x, float& y) {
    Spread(rect->AnchorMax(), x, y);
}

void SetRectTransformAnchorMin(const Ref<RectTransform>& rect, float _x, float _y) {
    rect->SetAnchorMin({_x, _y});
}

void GetRectTransformAnchorMin(const Ref<RectTransform>& rect, float& x, float& y) {
    Spread(rect->AnchorMin(), x, y);
}

void SetRectTransformPivot(const Ref<RectTransform>& rect, float _x, float _y) {
    rect->SetPivot({_x, _y});
}

void GetRectTransformPivot(const Ref<RectTransform>& rect, float& x, float& y) {
    Spread(rect->Pivot(), x, y);
}

}  // namespace vokri::RectTransformEx
