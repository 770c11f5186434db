#pragma once

// How the start screens are opened, and how they reach the parts of their templates.

#include "platform/scene/SceneObject.h"

namespace vokri {

/// Instantiates the cached template "MainGame/UIPrefabs/" + `name`. Empty, with an error in the log, when it is
/// missing.
Ref<engine::SceneObject> InstantiateScreen(std::string_view name, const Ref<engine::Transform>& parent);

/// The same, giving the component on the template's root.
template <class Screen>
Ref<Screen> OpenScreen(std::string_view name, const Ref<engine::Transform>& parent) {
    const Ref<engine::SceneObject> object = InstantiateScreen(name, parent);
    return object ? object->GetComponent<Screen>() : nullptr;
}

/// The object with that path or name below `parent`, active or not. Empty when either is missing.
Ref<engine::SceneObject> FindPart(std::string_view name, const Ref<engine::SceneMember>& parent);

template <class T>
Ref<T> FindPart(std::string_view name, const Ref<engine::SceneMember>& parent) {
    const Ref<engine::SceneObject> object = FindPart(name, parent);
    return object ? object->GetComponent<T>() : nullptr;
}

// Each of these skips a part that is missing.

/// Activates or deactivates the part's object.
void SetShown(const Ref<engine::SceneMember>& part, bool shown);
/// Sets the `Text` on the part's object.
void SetLabel(const Ref<engine::SceneMember>& part, const std::string& text);
/// Keeps its local y; z becomes 0.
void MoveToX(const Ref<engine::SceneMember>& part, float x);
/// Listens to the `Button` on the part's object.
void OnClickOf(const Ref<engine::SceneMember>& part, std::function<void()> listener);

}  // namespace vokri
