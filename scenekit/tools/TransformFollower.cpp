/*
 * Keeps an object at a target's position plus an offset and, if asked, copies its rotation and
 * scale. Each sync caches what it read from the target and what it worked out for the follower.
 * The late frame step compares both transforms with these caches and syncs again on a difference,
 * so moving the follower by hand is undone as well. The setters sync at once instead of waiting
 * for that step.
 */
#include "scenekit/tools/TransformFollower.h"

#include "platform/scene/Transform.h"
#include "scenekit/tools/VectorExtension.h"

namespace vokri::DudoDod {
using namespace engine;

void TransformFollower::Describe(Type<TransformFollower>& type) {
    type.Base<GKBehaviour>()
        .Field("m_tranTarget", &TransformFollower::m_tranTarget)
        .Field("m_v3Offset", &TransformFollower::m_v3Offset)
        .Field("m_bUseRelativeOffset", &TransformFollower::m_bUseRelativeOffset)
        .Field("m_bUseLocal", &TransformFollower::m_bUseLocal)
        .Field("m_bFollowRotation", &TransformFollower::m_bFollowRotation)
        .Field("m_bFollowScale", &TransformFollower::m_bFollowScale)
        .Method("Sync", &TransformFollower::Sync);
}

void TransformFollower::setTarget(const Ref<Transform>& target) {
    // An empty target makes `Sync` do nothing, so the object stays where it was last put.
    m_tranTarget = target;
    Sync();
}

void TransformFollower::setOffset(Vector3 offset) {
    m_v3Offset = offset;
    // The late check compares transforms and not the offset, so a new offset alone would go
    // unnoticed there.
    Sync();
}

void TransformFollower::setUseLocal(bool useLocal) {
    // The caches hold values of the old space, so a real switch needs a fresh sync. Setting the
    // same value again costs nothing.
    if (std::exchange(m_bUseLocal, useLocal) != useLocal) Sync();
}

bool TransformFollower::isTargetPositionChanged() const {
    return m_tranTarget && PositionOf(*m_tranTarget) != m_v3CacheTargetPosition;
}

bool TransformFollower::isTargetRotationChanged() const {
    return m_tranTarget && RotationOf(*m_tranTarget) != m_v3CacheTargetRotation;
}

bool TransformFollower::isTargetScaleChanged() const {
    return m_tranTarget && ScaleOf(*m_tranTarget) != m_v3CacheTargetScale;
}

bool TransformFollower::isSelfPositionChanged() const {
    return cacheSelfTransform() && PositionOf(*m_cacheSelfTransform) != m_v3CacheSelfPosition;
}

bool TransformFollower::isSelfRotationChanged() const {
    return cacheSelfTransform() && RotationOf(*m_cacheSelfTransform) != m_v3CacheSelfRotation;
}

bool TransformFollower::isSelfScaleChanged() const {
    return cacheSelfTransform() && ScaleOf(*m_cacheSelfTransform) != m_v3CacheSelfScale;
}

const Ref<Transform>& TransformFollower::cacheSelfTransform() const {
    // Fetched on first use, so the setters and the tests work before any frame has run.
    if (!m_cacheSelfTransform) m_cacheSelfTransform = GetTransform();
    return m_cacheSelfTransform;
}

void TransformFollower::Sync() {
    SyncPosition();
    SyncRotation();
    SyncScale();
}

void TransformFollower::SyncPosition() {
    if (!m_tranTarget) return;
    m_v3CacheTargetPosition = PositionOf(*m_tranTarget);
    const Ref<Transform> space = m_bUseRelativeOffset && !m_bUseLocal ? m_tranTarget->Parent() : nullptr;
    // Without a parent space the offset is simply added: a target at (1, 2, 3) with offset (0, 1,
    // 0) gives (1, 3, 3).
    m_v3CacheSelfPosition = space ? space->TransformPoint(m_v3Offset) : m_v3CacheTargetPosition + m_v3Offset;
    if (m_bUseLocal)
        cacheSelfTransform()->SetLocalPosition(m_v3CacheSelfPosition);
    else
        cacheSelfTransform()->SetPosition(m_v3CacheSelfPosition);
}

void TransformFollower::SyncRotation() {
    if (!m_tranTarget || !m_bFollowRotation) return;
    // Rotation has no offset, so one value serves both caches.
    m_v3CacheSelfRotation = m_v3CacheTargetRotation = RotationOf(*m_tranTarget);
    if (m_bUseLocal)
        cacheSelfTransform()->SetLocalRotation(m_v3CacheSelfRotation);
    else
        cacheSelfTransform()->SetRotation(m_v3CacheSelfRotation);
}

void TransformFollower::SyncScale() {
    if (!m_tranTarget || !m_bFollowScale) return;
    m_v3CacheSelfScale = m_v3CacheTargetScale = ScaleOf(*m_tranTarget);
    // Only the local scale is set, so a world scale must first be divided by the parent's: a
    // target at 6 under a parent at 2 needs a local 3. In local mode, or without a parent, the
    // value is used as it is.
    if (const Ref<Transform> parent = cacheSelfTransform()->Parent(); parent && !m_bUseLocal)
        m_v3CacheSelfScale = VectorExtension::Divide(m_v3CacheTargetScale, parent->WorldScale());
    cacheSelfTransform()->SetLocalScale(m_v3CacheSelfScale);
}

void TransformFollower::OnLateFrame() {
    if (!m_tranTarget) return;
    if (isTargetPositionChanged() || isSelfPositionChanged()) SyncPosition();
    // The flag comes first because `SyncRotation` leaves its caches alone while the flag is off,
    // and comparing with them would then mean nothing. The same holds for scale.
    if (m_bFollowRotation && (isTargetRotationChanged() || isSelfRotationChanged())) SyncRotation();
    if (m_bFollowScale && (isTargetScaleChanged() || isSelfScaleChanged())) SyncScale();
}

Vector3 TransformFollower::PositionOf(const Transform& transform) const {
    // Local values are relative to each object's own parent, so in local mode the two can be far
    // apart in the world when their parents differ.
    return m_bUseLocal ? transform.LocalPosition() : transform.Position();
}

Quaternion TransformFollower::RotationOf(const Transform& transform) const {
    return m_bUseLocal ? transform.LocalRotation() : transform.Rotation();
}

Vector3 TransformFollower::ScaleOf(const Transform& transform) const {
    return m_bUseLocal ? transform.LocalScale() : transform.WorldScale();
}

}  // namespace vokri::DudoDod
