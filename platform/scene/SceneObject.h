#pragma once

#include "platform/scene/SceneMember.h"

namespace vokri::engine {

/// A named node of the scene tree: a transform and any number of further components.
///
/// A template is a tree of such objects that lies dormant outside every scene. It can be read like any other, but is
/// never active, so none of its components is ever created. `Instantiate` makes a living copy.
class SceneObject final : public SceneMember {
public:
    static void Describe(Type<SceneObject>& type);

    /// A new active object at its parent's origin, or a root of the active scene.
    static Ref<SceneObject> Create(std::string name, const Ref<Transform>& parent = nullptr);
    /// The root of a new template.
    static Ref<SceneObject> CreateTemplate(std::string name);

    /// The first active object, in pre-order, with this name. "A/B" is a "B" below an "A"; "/A" is a root.
    static Ref<SceneObject> Find(std::string_view name);
    static Ref<SceneObject> FindWithTag(std::string_view tag);

    const std::string& Name() const override { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// The names from the root down, joined by "/".
    std::string Path() const;

    int Layer() const { return m_layer; }
    /// Logs an error and changes nothing for a number outside 0..31.
    void SetLayer(int layer);
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }

    bool IsActiveSelf() const { return m_activeSelf; }
    bool IsActiveInHierarchy() const { return m_activeInHierarchy; }
    /// Settles the state of the whole subtree, then tells its components, parents first. Re-entrant.
    void SetActive(bool active);

    bool IsTemplate() const;
    /// True from the start of its own or an ancestor's destruction.
    bool IsBeingDestroyed() const;
    /// Lets the root of this object's tree survive scene loads.
    void KeepAcrossScenes();
    bool IsKeptAcrossScenes() const;

    /// Calls the described method of that name on each component that has one, and says whether any had.
    bool SendMessage(std::string_view method, const std::any& argument = {});

private:
    friend class Component;
    friend class SceneMember;
    friend class Transform;
    friend class World;
    friend void DestroyImmediate(const Ref<Entity>&);
    friend Ref<SceneObject> Instantiate(const Ref<SceneObject>&, const Ref<Transform>&, bool);
    friend Ref<SceneObject> Instantiate(const Ref<SceneObject>&, Vector3, Quaternion, const Ref<Transform>&);

    explicit SceneObject(std::string name);

    SceneObject* Parent() const;
    SceneObject& Root() const;

    Component& Add(const TypeInfo& type);
    Component& Attach(const TypeInfo& type);
    void TakeTransform(Transform& transform);

    void RefreshActivity();
    void Settle(bool parentActive, std::vector<Ref<Component>>& affected);

    SceneObject& CloneDormant() const;
    SceneObject& CloneStructure(SceneObject* parent, CloneMap& clones) const;
    /// Moves a dormant root into the active scene or below `parent`, without telling any component yet.
    void Place(const Ref<Transform>& parent, bool keepWorldPose);
    Ref<SceneObject> Wake();

    void DestroyTree();
    void DestroyComponent(Component& component);
    void RetireTree();

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroying = false;
    // These two count on roots only.
    bool m_dormant = true;
    int m_scene = 0;

    Transform* m_transform = nullptr;
    std::vector<Component*> m_components;  ///< The transform first.
};

/// Clones an object or template with its descendants, naming the copy "<name>(Clone)". Described fields are copied and
/// references within the subtree point into the copy. Components are created once all of it is in place.
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<Transform>& parent = nullptr,
                             bool keepWorldPose = false);
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, Vector3 position, Quaternion rotation,
                             const Ref<Transform>& parent = nullptr);

}  // namespace vokri::engine
