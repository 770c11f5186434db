#pragma once

#include "platform/base/Log.h"
#include "platform/scene/Transform.h"

namespace vokri::engine {

/// Calls `method` on every enabled handler of the object. What one throws is logged, and the others still hear.
template <class Handler, class EventType>
void SendUiEvent(const Ref<SceneObject>& object, void (Handler::*method)(const EventType&),
                 const std::type_identity_t<EventType>& event) {
    if (!object) return;
    // Who listens is settled first: a button that closes its panel does not keep the click from the next handler.
    std::vector<Ref<Component>> handlers;
    object->ForEachComponent<Component>([&](Component& component) {
        if (component.IsActiveAndEnabled() && dynamic_cast<Handler*>(&component)) handlers.push_back(&component);
    });
    for (const Ref<Component>& handler : handlers)
        if (handler) Guarded([&] { (dynamic_cast<Handler&>(*handler).*method)(event); });
}

/// The object itself or its nearest ancestor with an enabled `Handler`.
template <class Handler>
Ref<SceneObject> FindUiHandler(const Ref<SceneObject>& object) {
    for (Ref<Transform> at = object ? object->GetTransform() : nullptr; at; at = at->Parent()) {
        bool found = false;
        at->ForEachComponent<Component>([&](Component& component) {
            found = found || (component.IsActiveAndEnabled() && dynamic_cast<Handler*>(&component));
        });
        if (found) return at->Object();
    }
    return nullptr;
}

}  // namespace vokri::engine
