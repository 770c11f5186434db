/*
 * Declares paired setters and getters for a UI rectangle's anchored position, size delta, anchors
 * and pivot. Setters take two floats by value, and getters write their answer into the two
 * references passed in, replacing what was there.
 */
#pragma once

#include "platform/scene/Ref.h"

namespace vokri::engine {
// A forward declaration is enough because the functions take only references to a Ref; code that
// calls the rectangle itself must include its full header.
class RectTransform;
}

/// A UI rectangle's values as separate floats, as `TransformEx` gives those of a transform.
namespace vokri::RectTransformEx {

void SetRectTransformAnchorPosition(const Ref<engine::RectTransform>& rect, float _x, float _y);
void GetRectTransformAnchorPosition(const Ref<engine::RectTransform>& rect, float& x, float& y);

void SetRectTransformSizeDelta(const Ref<engine::RectTransform>& rect, float _x, float _y);
void GetRectTransformSizeDelta(const Ref<engine::RectTransform>& rect, float& x, float& y);

void SetRectTransformAnchorMax(const Ref<engine::RectTransform>& rect, float _x, float _y);
void GetRectTransformAnchorMax(const Ref<engine::RectTransform>& rect, float& x, float& y);

void SetRectTransformAnchorMin(const Ref<engine::RectTransform>& rect, float _x, float _y);
void GetRectTransformAnchorMin(const Ref<engine::RectTransform>& rect, float& x, float& y);

void SetRectTransformPivot(const Ref<engine::RectTransform>& rect, float _x, float _y);
void GetRectTransformPivot(const Ref<engine::RectTransform>& rect, float& x, float& y);

}  // namespace vokri::RectTransformEx
