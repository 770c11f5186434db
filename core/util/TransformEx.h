#pragma once

#include "platform/base/Math.h"
#include "platform/scene/Ref.h"

namespace vokri::engine {
class Transform;
}

/// A transform's values as separate floats, for script callers that must not make a vector object in every frame.
/// `_x, _y, _z` go in and `x, y, z` come out; an `Add` gives the value that results.
namespace vokri::TransformEx {

// The world position.
void SetTransformAxis(const Ref<engine::Transform>& trans, float _x, float _y, float _z);
void GetTransformAxis(const Ref<engine::Transform>& trans, float& x, float& y, float& z);
void AddTransformAxis(const Ref<engine::Transform>& trans, float _x, float _y, float _z, float& x, float& y, float& z);
void SetTransfromPosByOtherTrans(const Ref<engine::Transform>& trans, const Ref<engine::Transform>& otherTrans);
/// Along the world axes.
void TransformTranslateByAxis(const Ref<engine::Transform>& trans, float _x, float _y, float _z);
/// Moves towards `des` by at most `speed` units.
void TransformMove(const Ref<engine::Transform>& trans, Vector3 des, float speed);
void TransformMoveByAxis(const Ref<engine::Transform>& trans, float _x, float _y, float _z, float speed);

void GetTransformForwardAxis(const Ref<engine::Transform>& trans, float& x, float& y, float& z);
/// Hands the direction back as it was given.
void SetTransformForwardAxis(const Ref<engine::Transform>& trans, float _x, float _y, float _z, float& x, float& y,
                             float& z);

// Degrees, which read back from 0 to 360.
void SetLocalEulerAnglesByAxis(const Ref<engine::Transform>& trans, float _x, float _y, float _z);
void GetLocalEulerAnglesAxis(const Ref<engine::Transform>& trans, float& x, float& y, float& z);
void AddLocalEulerAnglesAxis(const Ref<engine::Transform>& trans, float _x, float _y, float _z, float& x, float& y,
                             float& z);

void SetLocalPositionByAxis(const Ref<engine::Transform>& trans, float _x, float _y, float _z);
void GetLocalPositionAxis(const Ref<engine::Transform>& trans, float& x, float& y, float& z);
void AddLocalPositionByAxis(const Ref<engine::Transform>& trans, float _x, float _y, float _z, float& x, float& y,
                            float& z);

void SetTransformLocalScaleByAxis(const Ref<engine::Transform>& trans, float _x, float _y, float _z);
/// The three inputs are not used.
void GetTransformLocalScaleAxis(const Ref<engine::Transform>& trans, float, float, float, float& x, float& y, float& z);
void AddTransformLocalScaleByAxis(const Ref<engine::Transform>& trans, float _x, float _y, float _z, float& x, float& y,
                                  float& z);

// Measures between world positions; no transform changes.
float GetDistanceToAnotherTrans(const Ref<engine::Transform>& trans1, const Ref<engine::Transform>& trans2);
float GetDistanceToPos(const Ref<engine::Transform>& trans, float _x, float _y, float _z);
/// The position plus the offset.
void TransformGetOffsetAxis(const Ref<engine::Transform>& trans, float _x, float _y, float _z, float& x, float& y,
                            float& z);
/// The position less the point.
void GetAxisOffset(const Ref<engine::Transform>& trans, float _x, float _y, float _z, float& x, float& y, float& z,
                   bool bNormalized);
/// The first position less the second.
void GetPositionOffset(const Ref<engine::Transform>& pos1, const Ref<engine::Transform>& pos2, float& x, float& y,
                       float& z, bool bNormalized);
void GetPostionOffset(const Ref<engine::Transform>& pos1, const Ref<engine::Transform>& pos2, float& x, float& y,
                      float& z, bool bNormalized);

}  // namespace vokri::TransformEx
