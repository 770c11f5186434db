/*
 * Reads and changes a transform through loose floats. Setters pack the floats into a vector,
 * getters unpack one through Vector3Ex::Spread, and the `Add` functions change the transform first
 * and then read the result back from it. The offset and distance functions only read world
 * positions. All state lives in the transforms, so the order of calls matters only as far as they
 * change the same one.
 */
#include "core/util/TransformEx.h"

#include "core/util/Vector3Ex.h"
#include "platform/scene/Transform.h"

namespace vokri::TransformEx {

using namespace engine;

void SetTransformAxis(const Ref<Transform>& trans, float _x, float _y, float _z) {
    trans->SetPosition({_x, _y, _z});
}

void GetTransformAxis(const Ref<Transform>& trans, float& x, float& y, float& z) {
    Vector3Ex::Spread(trans->Position(), x, y, z);
}

void AddTransformAxis(const Ref<Transform>& trans, float _x, float _y, float _z, float& x, float& y, float& z) {
    TransformTranslateByAxis(trans, _x, _y, _z);
    // Reads the position back after the move, so the outputs are what the transform now reports,
    // not a sum made here.
    GetTransformAxis(trans, x, y, z);
}

void SetTransfromPosByOtherTrans(const Ref<Transform>& trans, const Ref<Transform>& otherTrans) {
    // Copies the world position only; rotation and scale are not touched.
    trans->SetPosition(otherTrans->Position());
}

void TransformTranslateByAxis(const Ref<Transform>& trans, float _x, float _y, float _z) {
    // World space keeps the object's own rotation from bending the direction of the move.
    trans->Translate({_x, _y, _z}, Space::World);
}

void TransformMove(const Ref<Transform>& trans, Vector3 des, float speed) {
    // `speed` is a distance per call, as no frame time enters here. With a speed of 3, a target 10
    // units away is reached on the fourth call: 3, 6, 9, 10.
    trans->SetPosition(MoveTowards(trans->Position(), des, speed));
}

void TransformMoveByAxis(const Ref<Transform>& trans, float _x, float _y, float _z, float speed) {
    TransformMove(trans, {_x, _y, _z}, speed);
}

void GetTransformForwardAxis(const Ref<Transform>& trans, float& x, float& y, float& z) {
    Vector3Ex::Spread(trans->Forward(), x, y, z);
}

void SetTransformForwardAxis(const Ref<Transform>& trans, float _x, float _y, float _z, float& x, float& y, float& z) {
    trans->SetForward({_x, _y, _z});
    // Spreads the inputs, not Forward(), so (0, 0, 2) comes back with length 2 whatever the
    // transform then reports.
    Vector3Ex::Spread({_x, _y, _z}, x, y, z);
}

void SetLocalEulerAnglesByAxis(const Ref<Transform>& trans, float _x, float _y, float _z) {
    trans->SetLocalEulerAngles({_x, _y, _z});
}

void GetLocalEulerAnglesAxis(const Ref<Transform>& trans, float& x, float& y, float& z) {
    Vector3Ex::Spread(trans->LocalEulerAngles(), x, y, z);
}

void AddLocalEulerAnglesAxis(const Ref<Transform>& trans, float _x, float _y, float _z, float& x, float& y, float& z) {
    // Adds angle by angle. Since angles read back from 0 to 360, 350 plus 20 about a single axis
    // comes out as 10.
    trans->SetLocalEulerAngles(trans->LocalEulerAngles() + Vector3(_x, _y, _z));
    GetLocalEulerAnglesAxis(trans, x, y, z);
}

void SetLocalPositionByAxis(const Ref<Transform>& trans, float _x, float _y, float _z) {
    trans->SetLocalPosition({_x, _y, _z});
}

void GetLocalPositionAxis(const Ref<Transform>& trans, float& x, float& y, float& z) {
    Vector3Ex::Spread(trans->LocalPosition(), x, y, z);
}

void AddLocalPositionByAxis(const Ref<Transform>& trans, float _x, float _y, float _z, float& x, float& y, float& z) {
    // The sum is made in local space, unlike AddTransformAxis, which moves along the world axes.
    trans->SetLocalPosition(trans->LocalPosition() + Vector3(_x, _y, _z));
    GetLocalPositionAxis(trans, x, y, z);
}

void SetTransformLocalScaleByAxis(const Ref<Transform>& trans, float _x, float _y, float _z) {
    trans->SetLocalScale({_x, _y, _z});
}

// The unnamed floats still take up places in the call, so the outputs are the fifth to seventh
// arguments.
void GetTransformLocalScaleAxis(const Ref<Transform>& trans, float, float, float, float& x, float& y, float& z) {
    Vector3Ex::Spread(trans->LocalScale(), x, y, z);
}

void AddTransformLocalScaleByAxis(const Ref<Transform>& trans, float _x, float _y, float _z, float& x, float& y,
                                  float& z) {
    // Adds to the scale instead of multiplying it: 2 with 0.5 gives 2.5, not 1.
    trans->SetLocalScale(trans->LocalScale() + Vector3(_x, _y, _z));
    Vector3Ex::Spread(trans->LocalScale(), x, y, z);
}

float GetDistanceToAnotherTrans(const Ref<Transform>& trans1, const Ref<Transform>& trans2) {
    return glm::distance(trans1->Position(), trans2->Position());
}

float GetDistanceToPos(const Ref<Transform>& trans, float _x, float _y, float _z) {
    return glm::distance(trans->Position(), Vector3(_x, _y, _z));
}

void TransformGetOffsetAxis(const Ref<Transform>& trans, float _x, float _y, float _z, float& x, float& y, float& z) {
    // Computes a point only; the transform stays where it is.
    Vector3Ex::Spread(trans->Position() + Vector3(_x, _y, _z), x, y, z);
}

void GetAxisOffset(const Ref<Transform>& trans, float _x, float _y, float _z, float& x, float& y, float& z,
                   bool bNormalized) {
    // The result points from the given point to the transform: a position of (5, 0, 0) and a point
    // of (2, 0, 0) give (3, 0, 0), or (1, 0, 0) when normalized.
    const Vector3 offset = trans->Position() - Vector3(_x, _y, _z);
    Vector3Ex::Spread(bNormalized ? Normalized(offset) : offset, x, y, z);
}

void GetPositionOffset(const Ref<Transform>& pos1, const Ref<Transform>& pos2, float& x, float& y, float& z,
                       bool bNormalized) {
    const Vector3 other = pos2->Position();
    // Swapping the two transforms flips the sign, as the offset runs from `pos2` to `pos1`.
    GetAxisOffset(pos1, other.x, other.y, other.z, x, y, z, bNormalized);
}

void GetPostionOffset(const Ref<Transform>& pos1, const Ref<Transform>& pos2, float& x, float& y, float& z,
                      bool bNormalized) {
    // Forwards to the other spelling, so both names give the same result.
    GetPositionOffset(pos1, pos2, x, y, z, bNormalized);
}

}  // namespace vokri::TransformEx
