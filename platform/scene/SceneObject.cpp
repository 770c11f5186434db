/*
 * Builds, clones, activates and destroys the objects of the scene tree. A new tree starts dormant;
 * Place links it to a parent or scene, and Wake then settles its activity and lets its components
 * react. Activity changes run in two steps, first the flags of the subtree and then the component
 * callbacks, so that callbacks see a consistent tree. Destruction dismisses the components while
 * the tree still stands, and then unlinks it and retires its members in the EntityStore.
 */
#include "platform/scene/SceneObject.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/scene/EntityStore.h"
#include "platform/scene/World.h"

namespace vokri::engine {
namespace {

constexpr int kKeptScene = -1;

/// The first result that `pick` gives for an active object, in pre-order.
template <class Pick>
Ref<SceneObject> PickActive(Pick pick) {
    for (const Ref<Transform>& transform : World::Get().FindAll<Transform>())
        if (const Ref<SceneObject> picked = pick(transform->Object())) return picked;
    return nullptr;
}

}  // namespace

void SceneObject::Describe(Type<SceneObject>& type) {
    type.Method("SetActive", &SceneObject::SetActive);
}

SceneObject::SceneObject(std::string name) : m_name(std::move(name)) {
    m_object = this;
    EntityStore::Get().Adopt(*this, TypeOf<SceneObject>());
    Attach(TypeOf<Transform>());
}

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<Transform>& parent) {
    SceneObject& object = *CreateTemplate(std::move(name));
    object.Place(parent, false);
    return object.Wake();
}

Ref<SceneObject> SceneObject::CreateTemplate(std::string name) {
    return new SceneObject(std::move(name));
}

Ref<SceneObject> SceneObject::Find(std::string_view name) {
    const bool rootsOnly = name.starts_with('/');
    name.remove_prefix(rootsOnly);
    const std::string_view first = name.substr(0, name.find('/'));
    // For "/A/B/C", `first` is "A" and `rest` is "B/C". For plain "A" the position would be 2,
    // past the length of 1, where substr throws; min makes it 1 and `rest` empty.
    const std::string_view rest = name.substr(std::min(first.size() + 1, name.size()));

    return PickActive([&](const Ref<SceneObject>& object) -> Ref<SceneObject> {
        if (object->Name() != first || (rootsOnly && object->Parent())) return nullptr;
        const Ref<Transform> found = object->m_transform->Find(rest);
        return found && found->Object()->IsActiveInHierarchy() ? found->Object() : nullptr;
    });
}

Ref<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
    return PickActive([&](const Ref<SceneObject>& object) { return object->Tag() == tag ? object : nullptr; });
}

std::string SceneObject::Path() const {
    return Parent() ? Parent()->Path() + "/" + m_name : m_name;
}

void SceneObject::SetLayer(int layer) {
    if (layer >= 0 && layer < 32)
        m_layer = layer;
    else
        Log::Error(fmt::format("\"{}\" cannot go on layer {}: layers run from 0 to 31", m_name, layer));
}

SceneObject* SceneObject::Parent() const {
    return m_transform->m_parent ? m_transform->m_parent->m_object : nullptr;
}

SceneObject& SceneObject::Root() const {
    return Parent() ? Parent()->Root() : *m_object;
}

bool SceneObject::IsTemplate() const {
    // Asks the root because the flag below it means nothing: Place clears it on the children of a
    // clone whose root is still dormant.
    return Root().m_dormant;
}

bool SceneObject::IsBeingDestroyed() const {
    return m_destroying || (Parent() && Parent()->IsBeingDestroyed());
}

void SceneObject::KeepAcrossScenes() {
    Root().m_scene = kKeptScene;
}

bool SceneObject::IsKeptAcrossScenes() const {
    return Root().m_scene == kKeptScene;
}

bool SceneObject::SendMessage(std::string_view method, const std::any& argument) {
    bool received = false;
    // The list holds handles, so a method may add or destroy components during the loop; a handle
    // whose component is gone tests false and is passed over.
    for (const Ref<Component>& component : GetComponents<Component>()) {
        const MethodInfo* info = component ? component->GetType().FindMethod(method) : nullptr;
        if (!info) continue;
        received = true;
        Guarded([&] { info->Invoke(*component, {&argument, 1}); });
    }
    return received;
}

// Components

Component& SceneObject::Add(const TypeInfo& type) {
    if (type.Matches(*m_transform)) return *m_transform;
    // m_exclusive names a type of which an object may hold one component. If the present one
    // already is of the wanted type it is returned with a logged error; any other makes the call
    // throw before anything is attached.
    if (const Ref<Component> first = type.m_exclusive ? GetComponent(*type.m_exclusive) : nullptr) {
        const std::string complaint = fmt::format("\"{}\" already has a {}", m_name, first->GetType().SimpleName());
        if (!type.Matches(*first)) throw InvalidCastError(complaint);
        Log::Error(complaint);
        return *first;
    }
    for (const TypeInfo::Lazy required : type.m_required)
        if (!GetComponent(required())) AddComponent(required());

    Component& component = Attach(type);
    component.Reconcile();
    return component;
}

// Does not run Reconcile, so that cloning can fill in the fields first; Add reconciles right
// after.
Component& SceneObject::Attach(const TypeInfo& type) {
    Component& component = *type.m_create();
    EntityStore::Get().Adopt(component, type);
    component.m_object = this;
    if (auto* transform = dynamic_cast<Transform*>(&component))
        TakeTransform(*transform);
    else
        m_components.push_back(&component);
    return component;
}

void SceneObject::TakeTransform(Transform& transform) {
    Transform* const old = std::exchange(m_transform, &transform);
    if (!old) {
        m_components.push_back(&transform);
        transform.Siblings().push_back(&transform);
        return;
    }

    // The new transform takes the old one's places, at the front of the component list and among
    // the siblings, so the order of objects does not change.
    m_components.front() = &transform;
    *std::find(old->Siblings().rbegin(), old->Siblings().rend(), old) = &transform;
    transform.m_parent = std::exchange(old->m_parent, nullptr);
    transform.m_children = std::exchange(old->m_children, {});
    for (Transform* child : transform.m_children) child->m_parent = &transform;
    transform.m_localPosition = old->m_localPosition;
    transform.m_localRotation = old->m_localRotation;
    transform.m_localScale = old->m_localScale;

    transform.rotationOrder = old->rotationOrder;
    old->Dismiss();
    EntityStore::Get().Replace(*old, transform);
    transform.OnAttached(true);
}

// Activation

void SceneObject::SetActive(bool active) {
    if (std::exchange(m_activeSelf, active) != active) RefreshActivity();
}

void SceneObject::RefreshActivity() {
    std::vector<Ref<Component>> affected;
    Settle(Parent() ? Parent()->m_activeInHierarchy : !m_dormant, affected);
    for (const Ref<Component>& component : affected)
        if (component) component->Reconcile();
}

void SceneObject::Settle(bool parentActive, std::vector<Ref<Component>>& affected) {
    const bool active = parentActive && m_activeSelf && !m_destroying;
    // The activity of descendants depends on this result, so if it stays the same the subtree can
    // be left alone. For example, a child that is itself switched off stays false when its parent
    // becomes active, and nothing below it is visited.
    if (std::exchange(m_activeInHierarchy, active) == active) return;
    affected.insert(affected.end(), m_components.begin(), m_components.end());
    for (Transform* child : m_transform->m_children) child->m_object->Settle(active, affected);
}

// Cloning

SceneObject& SceneObject::CloneDormant() const {
    // Structure first, fields second: a field may refer to another object or component in the
    // subtree, so the counterparts must be in the map before the first field is copied.
    CloneMap clones;
    SceneObject& clone = CloneStructure(nullptr, clones);
    for (const Ref<Component>& original : GetComponentsInChildren<Component>(Inactive::Include)) {
        const Ref<Entity> copy = clones(original);
        // A dying component was given no copy; the comparison keeps its fields from being copied
        // onto themselves.
        if (copy != original) original->GetType().CopyFields(copy.Get(), Ref<Entity>(original).Get(), clones);
    }
    FinishRestoring(&clone);
    return clone;
}

SceneObject& SceneObject::CloneStructure(SceneObject* parent, CloneMap& clones) const {
    SceneObject& clone = *new SceneObject(parent ? m_name : m_name + "(Clone)");
    clone.m_tag = m_tag;
    clone.m_layer = m_layer;
    clone.m_activeSelf = m_activeSelf;
    if (parent) clone.Place(parent->m_transform, false);
    clones.Add(*this, clone);

    for (const Component* component : m_components) {
        const TypeInfo& type = component->GetType();
        // The constructor has already made a plain transform, so that one is only entered in the
        // map. A derived transform type goes through Attach, which puts it in the plain one's
        // place.
        if (&type == &TypeOf<Transform>())
            clones.Add(*component, *clone.m_transform);
        else if (component->m_stage != Component::Stage::Dying)
            clones.Add(*component, clone.Attach(type));
    }
    for (const Transform* child : m_transform->m_children) child->m_object->CloneStructure(&clone, clones);
    return clone;
}

void SceneObject::Place(const Ref<Transform>& parent, bool keepWorldPose) {
    m_transform->Unlink();
    m_dormant = false;
    if (m_scene != kKeptScene) m_scene = World::Get().ActiveScene();
    m_transform->Relink(parent.Get(), keepWorldPose);
}

Ref<SceneObject> SceneObject::Wake() {
    // Taken before RefreshActivity, as a callback in there may move or destroy the object; the
    // parent it was placed under is still the one to notify.
    const Ref<Transform> parent = m_transform->m_parent;
    RefreshActivity();
    Transform::NotifyChildrenChanged(parent);
    return this;
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<Transform>& parent, bool keepWorldPose) {
    SceneObject& clone = original->CloneDormant();
    // The clone has no parent yet, so its local pose is its world pose. With an unrotated,
    // unscaled parent at x = 5 and the original at local x = 1, the clone gets x = 6, and Place is
    // told to keep it.
    if (keepWorldPose) {
        const Transform& pose = *original->m_transform;
        clone.m_transform->SetLocalPosition(pose.Position());
        clone.m_transform->SetLocalRotation(pose.Rotation());
        clone.m_transform->SetLocalScale(pose.WorldScale());
    }
    clone.Place(parent, keepWorldPose);
    return clone.Wake();
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, Vector3 position, Quaternion rotation,
                             const Ref<Transform>& parent) {
    SceneObject& clone = original->CloneDormant();
    // Linked first, so that the pose set next is applied under the new parent, and woken last, so
    // that the first callbacks see the final pose.
    clone.Place(parent, false);
    clone.m_transform->SetPosition(position);
    clone.m_transform->SetRotation(rotation);
    return clone.Wake();
}

// Destruction

void SceneObject::DestroyTree() {
    if (std::exchange(m_destroying, true)) return;
    RefreshActivity();

    // A last step may add components or move objects in and out, so go on until the tree holds nothing alive.
    std::vector<Ref<Component>> dismissed;
    // Each pass takes a fresh list, and the loop ends when a pass dismisses nothing. With three
    // live components the count goes from 0 to 3 in the first pass and stays at 3 in the second.
    // SIZE_MAX makes sure that the first pass runs.
    for (size_t before = SIZE_MAX; !IsDestroyed() && before != dismissed.size();) {
        before = dismissed.size();
        for (const Ref<Component>& component : GetComponentsInChildren<Component>(Inactive::Include)) {
            if (!component || component->m_stage == Component::Stage::Dying) continue;
            // The transform is left to RetireTree, and a component whose object an earlier step
            // moved out of the tree is spared.
            if (component == component->m_object->m_transform || !component->m_object->IsBeingDestroyed()) continue;
            dismissed.push_back(component);
            component->Dismiss();
        }
    }
    // A callback may have destroyed an ancestor, which retires this object with it.
    if (IsDestroyed()) return;

    const Ref<Transform> parent = m_transform->m_parent;
    m_transform->Unlink();
    RetireTree();
    // Retired components test false here. One that still lives was dismissed and then moved out
    // with its object, so it has to be taken off that object.
    for (const Ref<Component>& movedOut : dismissed)
        if (movedOut) movedOut->m_object->DestroyComponent(*movedOut);
    Transform::NotifyChildrenChanged(parent);
}

void SceneObject::DestroyComponent(Component& component) {
    if (&component == m_transform) {
        Log::Error(fmt::format("The transform of \"{}\" can only be destroyed with its object", m_name));
        return;
    }
    component.Dismiss();
    std::erase(m_components, &component);
    EntityStore::Get().Retire(component);
}

void SceneObject::RetireTree() {
    // DestroyTree marked only the top object. Descendants need their own mark, because the links
    // by which IsBeingDestroyed climbs are cut below.
    m_destroying = true;
    m_transform->Dismiss();
    for (Transform* child : std::exchange(m_transform->m_children, {})) child->m_object->RetireTree();
    m_transform->m_parent = nullptr;
    for (Component* component : std::exchange(m_components, {})) EntityStore::Get().Retire(*component);
    EntityStore::Get().Retire(*this);
}

void DestroyImmediate(const Ref<Entity>& entity) {
    if (auto* object = dynamic_cast<SceneObject*>(entity.Get()))
        object->DestroyTree();
    else if (auto* component = dynamic_cast<Component*>(entity.Get()))
        component->Object()->DestroyComponent(*component);
    else if (entity)
        EntityStore::Get().Retire(*entity);
}

}  // namespace vokri::engine
