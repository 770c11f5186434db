#pragma once

#include "core/behaviour/GKBehaviour.h"

namespace vokri::DudoDod {

/// Keeps its object on a target without being its child. It works late in the frame, after the target has moved, and
/// writes only when the target or the follower has changed. Without a target nothing happens.
class TransformFollower : public GKBehaviour {
public:
    static void Describe(engine::Type<TransformFollower>& type);

    // These three setters synchronise at once.
    const Ref<engine::Transform>& target() const { return m_tranTarget; }
    void setTarget(const Ref<engine::Transform>& target);
    Vector3 offset() const { return m_v3Offset; }
    void setOffset(Vector3 offset);
    /// Copies local values instead of world values.
    bool useLocal() const { return m_bUseLocal; }
    void setUseLocal(bool useLocal);

    /// In world mode, makes the offset a point in the space of the target's parent, wherever the target stands.
    bool useRelativeOffset() const { return m_bUseRelativeOffset; }
    void setUseRelativeOffset(bool relative) { m_bUseRelativeOffset = relative; }
    bool followRotation() const { return m_bFollowRotation; }
    void setFollowRotation(bool follow) { m_bFollowRotation = follow; }
    bool followScale() const { return m_bFollowScale; }
    void setFollowScale(bool follow) { m_bFollowScale = follow; }

    // Exact comparisons with the values of the last synchronisation.
    bool isTargetPositionChanged() const;
    bool isTargetRotationChanged() const;
    bool isTargetScaleChanged() const;
    bool isSelfPositionChanged() const;
    bool isSelfRotationChanged() const;
    /// In world mode this stays true below a scaled parent, as the cached scale is the local one.
    bool isSelfScaleChanged() const;

    const Ref<engine::Transform>& cacheSelfTransform() const;

    void Sync();
    void SyncPosition();
    void SyncRotation();
    void SyncScale();

protected:
    void OnEnable() override { Sync(); }
    void OnLateFrame() override;

private:
    // Local or world values, by the mode.
    Vector3 PositionOf(const engine::Transform& transform) const;
    Quaternion RotationOf(const engine::Transform& transform) const;
    Vector3 ScaleOf(const engine::Transform& transform) const;

    Ref<engine::Transform> m_tranTarget;
    Vector3 m_v3Offset{0};
    bool m_bUseRelativeOffset = false;
    bool m_bUseLocal = false;
    bool m_bFollowRotation = false;
    bool m_bFollowScale = false;

    mutable Ref<engine::Transform> m_cacheSelfTransform;
    Vector3 m_v3CacheSelfPosition{0};
    Quaternion m_v3CacheSelfRotation{0, 0, 0, 0};
    Vector3 m_v3CacheSelfScale{0};
    Vector3 m_v3CacheTargetPosition{0};
    Quaternion m_v3CacheTargetRotation{0, 0, 0, 0};
    Vector3 m_v3CacheTargetScale{0};
};

}  // namespace vokri::DudoDod
