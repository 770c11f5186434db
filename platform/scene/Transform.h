#pragma once

#include "platform/base/RotationOrder.h"
#include "platform/scene/Component.h"

namespace vokri::engine {

enum class Space { World, Self };

/// An object's place in the tree and in space. Setters ignore values that are not finite.
class Transform : public Component {
public:
    static void Describe(Type<Transform>& type);

    Ref<Transform> Parent() const { return m_parent; }
    Ref<Transform> Root() const;
    /// Appends the object to the parent's children, or makes it a root. Refuses, with an error in the log, to form a
    /// cycle. Without `keepWorldPose` the local values stay instead.
    void SetParent(const Ref<Transform>& parent, bool keepWorldPose = true);
    /// True also for the transform itself.
    bool IsWithin(const Ref<Transform>& ancestor) const;

    int ChildCount() const { return static_cast<int>(m_children.size()); }
    /// Throws `std::out_of_range`.
    Ref<Transform> Child(int index) const { return m_children.at(index); }
    /// A snapshot, which stays safe to walk while the tree changes.
    std::vector<Ref<Transform>> Children() const;
    /// The descendant at a path of names joined by "/", active or not; itself for an empty path.
    Ref<Transform> Find(std::string_view path) const;

    /// An index outside the siblings, negative too, means the last place.
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    Vector3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalEulerAngles() const { return EulerAnglesOf(m_localRotation); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Euler(degrees)); }
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return EulerAnglesOf(Rotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Euler(degrees)); }
    /// The scale along the object's own axes; approximate when a rotated child is skewed by its parent.
    Vector3 WorldScale() const;

    Vector3 Right() const;
    Vector3 Up() const;
    Vector3 Forward() const;
    void SetForward(Vector3 forward) { SetRotation(LookRotation(forward)); }

    void Translate(Vector3 offset, Space space = Space::Self);
    void Rotate(Quaternion turn, Space space = Space::Self);
    /// Does nothing when the target is where the object is.
    void LookAt(Vector3 target, Vector3 up = kUp);

    Matrix4 LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    // Points take position, rotation and scale; vectors rotation and scale; directions rotation only.
    // Going back through a scale of 0 gives 0 on that axis.
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 TransformDirection(Vector3 direction) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 InverseTransformVector(Vector3 vector) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;

    /// Set whenever the world pose changes, also through an ancestor. Only its reader clears it.
    bool HasChanged() const { return m_changed; }
    void SetHasChanged(bool changed) { m_changed = changed; }

    /// The order in which tools should show and edit the angles. The transform's own Euler angles do not use it.
    RotationOrder rotationOrder = RotationOrder::OrderZXY;

protected:
    // For a transform that derives its local position from other state. Unlike notices, the two hooks also run on
    // inactive objects and in templates.

    /// `SetLocalPosition`, or something built on it, has moved the object.
    virtual void OnMoved() {}
    /// The object has a new parent, or this transform has just replaced the object's old one. With `keepWorldPose`
    /// the local position is already the one that keeps the object where it was.
    virtual void OnAttached(bool /*keepWorldPose*/) {}
    /// Sets the local position without calling `OnMoved`.
    void StoreLocalPosition(Vector3 position);

private:
    friend class SceneMember;
    friend class SceneObject;
    friend class World;

    std::vector<Transform*>& Siblings() const;
    void Unlink();
    void Relink(Transform* parent, bool keepWorldPose);
    void MarkChanged();
    void NotifyTree(void (Component::*notice)());
    static void NotifyChildrenChanged(const Ref<Transform>& parent);

    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vector3 m_localPosition{0, 0, 0};
    Quaternion m_localRotation{1, 0, 0, 0};
    Vector3 m_localScale{1, 1, 1};
    bool m_changed = true;
};

}  // namespace vokri::engine
