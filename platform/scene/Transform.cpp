/*
 * Links transforms into a tree and converts between local and world space. Only the local
 * position, rotation and scale are stored; world values are worked out on each call by walking up
 * the parents. World setters convert into the parent's space and end in the local setters, which
 * mark the whole subtree as changed. SetParent moves a subtree between sibling lists, with notices
 * to components before and after.
 */
#include "platform/scene/Transform.h"

#include <fmt/core.h>

#include <algorithm>
#include <glm/ext/quaternion_geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/World.h"

namespace vokri::engine {
namespace {

Vector3 DivideOrZero(Vector3 dividend, Vector3 divisor) {
    for (int axis = 0; axis < 3; ++axis) dividend[axis] = engine::DivideOrZero(dividend[axis], divisor[axis]);
    return dividend;
}

}  // namespace

// The pose is listed as properties, so loaded and cloned values pass through the setters and their
// checks.
void Transform::Describe(Type<Transform>& type) {
    type.Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
        .Property("localRotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
        .Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale)
        .Field("rotationOrder", &Transform::rotationOrder);
}

// The tree

Ref<Transform> Transform::Root() const {
    return m_object->Root().m_transform;
}

bool Transform::IsWithin(const Ref<Transform>& ancestor) const {
    return ancestor == this || (m_parent && m_parent->IsWithin(ancestor));
}

void Transform::SetParent(const Ref<Transform>& parent, bool keepWorldPose) {
    if (IsDestroyed() || parent == m_parent) return;
    // A copy, as a notice may change the handle that the caller passed.
    const Ref<Transform> target = parent;
    // Handlers may destroy this object or rearrange the tree, so the tests for destruction and for
    // a cycle must follow this call.
    NotifyTree(&Component::OnBeforeParentChange);
    if (IsDestroyed()) return;
    if (target && target->IsWithin(this)) {
        Log::Error(fmt::format("\"{}\" cannot become a child of itself or of its descendant", Name()));
        return;
    }

    const Ref<Transform> previous = m_parent;
    const SceneObject& root = m_object->Root();
    Unlink();
    // Set before Relink, which picks the root list by m_dormant when there is no new parent.
    m_object->m_dormant = root.m_dormant;
    m_object->m_scene = root.m_scene;
    Relink(target.Get(), keepWorldPose);

    m_object->RefreshActivity();
    NotifyTree(&Component::OnParentChanged);
    NotifyChildrenChanged(previous);
    NotifyChildrenChanged(target);
}

std::vector<Transform*>& Transform::Siblings() const {
    return m_parent ? m_parent->m_children : World::Get().RootList(m_object->m_dormant);
}

void Transform::Unlink() {
    // From the back: most often it was added a moment ago.
    std::vector<Transform*>& siblings = Siblings();
    // The base of a reverse iterator lies one past the element it refers to, hence the - 1. The
    // transform must be in the list.
    siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
}

void Transform::Relink(Transform* parent, bool keepWorldPose) {
    if (keepWorldPose) {
        // World values must be read while m_parent is still the old parent.
        const Vector3 position = Position(), scale = WorldScale();
        const Quaternion rotation = Rotation();
        m_parent = parent;
        // Stored without OnMoved, as OnAttached reports the change below.
        StoreLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
        SetRotation(rotation);
        // With a local scale of 1, WorldScale gives what the ancestors contribute along the axes
        // just set by SetRotation. An object of world scale 6 under a parent of scale 2 thus gets
        // a local scale of 3.
        m_localScale = {1, 1, 1};
        SetLocalScale(DivideOrZero(scale, WorldScale()));
    }
    m_parent = parent;
    Siblings().push_back(this);
    MarkChanged();
    OnAttached(keepWorldPose);
}

void Transform::NotifyTree(void (Component::*notice)()) {
    if (!m_object->IsActiveInHierarchy()) return;
    // Walks a collected list, since a handler may change the tree; each handle is tested again
    // because an earlier handler may have destroyed its component.
    for (const Ref<Component>& component : GetComponentsInChildren<Component>())
        if (component && component->HearsNotices()) Guarded([&] { ((*component).*notice)(); });
}

void Transform::NotifyChildrenChanged(const Ref<Transform>& parent) {
    if (!parent) return;
    parent->ForEachComponent<Component>([](Component& component) {
        if (component.HearsNotices()) Guarded([&] { component.OnChildrenChanged(); });
    });
}

std::vector<Ref<Transform>> Transform::Children() const {
    return {m_children.begin(), m_children.end()};
}

Ref<Transform> Transform::Find(std::string_view path) const {
    if (path.empty()) return GetTransform();
    const std::string_view name = path.substr(0, path.find('/'));
    // For "A/B" this drops "A/" and leaves "B". For "B" there is no slash, so min keeps the count
    // at 1 and leaves an empty path, for which the child returns itself.
    path.remove_prefix(std::min(name.size() + 1, path.size()));
    // Siblings may share a name. If the rest of the path fails under one, the next is tried.
    for (const Transform* child : m_children)
        if (child->Name() == name)
            if (const Ref<Transform> found = child->Find(path)) return found;
    return nullptr;
}

void Transform::SetSiblingIndex(int index) {
    if (IsDestroyed()) return;
    std::vector<Transform*>& siblings = Siblings();
    const int last = static_cast<int>(siblings.size()) - 1;
    if (index < 0 || index > last) index = last;
    if (siblings[index] == this) return;
    Unlink();
    // The list is one shorter after Unlink, so an index of last inserts at the end: with 4
    // siblings, last is 3 and 3 remain.
    siblings.insert(siblings.begin() + index, this);
    NotifyChildrenChanged(m_parent);
}

// The pose

void Transform::MarkChanged() {
    m_changed = true;
    // Goes on even below a transform already marked, as a descendant's flag may have been cleared
    // on its own.
    for (Transform* child : m_children) child->MarkChanged();
}

void Transform::StoreLocalPosition(Vector3 position) {
    if (position == m_localPosition || !IsFinite(position)) return;
    m_localPosition = position;
    MarkChanged();
}

void Transform::SetLocalPosition(Vector3 position) {
    // Repeats the test in StoreLocalPosition so that OnMoved runs only when the position really
    // changes.
    if (position == m_localPosition || !IsFinite(position)) return;
    StoreLocalPosition(position);
    OnMoved();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    if (rotation == m_localRotation || !IsFinite(rotation)) return;
    // Dividing a unit quaternion by its rounded length would only keep it from reading back as it was set.
    m_localRotation = Approximately(glm::dot(rotation, rotation), 1) ? rotation : glm::normalize(rotation);
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
    if (scale == m_localScale || !IsFinite(scale)) return;
    m_localScale = scale;
    MarkChanged();
}

Vector3 Transform::Position() const {
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vector3 position) {
    // Tested before the conversion, because dividing by a parent scale of 0 gives 0 and would hide
    // a coordinate that is not finite.
    if (IsFinite(position)) SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    return m_parent ? m_parent->Rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    // The conjugate stands in for the inverse, which holds for unit quaternions only;
    // SetLocalRotation keeps them so.
    SetLocalRotation(m_parent ? glm::conjugate(m_parent->Rotation()) * rotation : rotation);
}

Vector3 Transform::WorldScale() const {
    if (!m_parent) return m_localScale;
    // Projects each scaled axis onto the same axis merely rotated, which keeps the sign. Without
    // rotation, a parent scale of 2 and a local scale of -3 give -6.
    return {glm::dot(TransformVector(kRight), Right()), glm::dot(TransformVector(kUp), Up()),
            glm::dot(TransformVector(kForward), Forward())};
}

Vector3 Transform::Right() const {
    return TransformDirection(kRight);
}

Vector3 Transform::Up() const {
    return TransformDirection(kUp);
}

Vector3 Transform::Forward() const {
    return TransformDirection(kForward);
}

void Transform::Translate(Vector3 offset, Space space) {
    // A Self offset is only rotated, so the object's scale does not stretch the distance.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Quaternion turn, Space space) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(m_localRotation * turn);
    else
        SetRotation(turn * Rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    const Vector3 forward = Normalized(target - Position());
    if (forward != Vector3(0)) SetRotation(LookRotation(forward, up));
}

Matrix4 Transform::LocalToWorld() const {
    const Matrix4 local = Trs(m_localPosition, m_localRotation, m_localScale);
    return m_parent ? m_parent->LocalToWorld() * local : local;
}

Matrix4 Transform::WorldToLocal() const {
    // The columns are the images of the three axes and of the origin. Inverting LocalToWorld
    // instead would fail for a scale of 0, where no inverse exists.
    return {Vector4(InverseTransformVector(kRight), 0), Vector4(InverseTransformVector(kUp), 0),
            Vector4(InverseTransformVector(kForward), 0), Vector4(InverseTransformPoint({0, 0, 0}), 1)};
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    point = m_localPosition + m_localRotation * (m_localScale * point);
    return m_parent ? m_parent->TransformPoint(point) : point;
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    vector = m_localRotation * (m_localScale * vector);
    return m_parent ? m_parent->TransformVector(vector) : vector;
}

Vector3 Transform::TransformDirection(Vector3 direction) const {
    return Rotation() * direction;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    if (m_parent) point = m_parent->InverseTransformPoint(point);
    // Undoes TransformPoint in reverse order, outermost ancestor first, then position, rotation
    // and scale. With position 1 and scale 2 on an axis, 3 goes out as 7 and comes back as (7 - 1)
    // / 2 = 3.
    return DivideOrZero(glm::conjugate(m_localRotation) * (point - m_localPosition), m_localScale);
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    if (m_parent) vector = m_parent->InverseTransformVector(vector);
    return DivideOrZero(glm::conjugate(m_localRotation) * vector, m_localScale);
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return glm::conjugate(Rotation()) * direction;
}

}  // namespace vokri::engine
