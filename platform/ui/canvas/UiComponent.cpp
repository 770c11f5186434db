/*
 * Delivers a notice, given as a member function pointer, to the UI components of one object or a
 * whole subtree.
 */
#include "platform/ui/canvas/UiComponent.h"

#include "platform/base/Log.h"

namespace vokri::engine {

void UiComponent::NotifyObject(const Transform& place, Notice notice) {
    place.ForEachComponent<UiComponent>([notice](UiComponent& component) {
        if (component.HearsNotices()) Guarded([&] { (component.*notice)(); });
    });
}

void UiComponent::NotifyTree(const Transform& root, Notice notice) {
    if (!root.Object()->IsActiveInHierarchy()) return;
    // The list is collected beforehand, so an earlier handler may have destroyed a component in
    // it.
    for (const Ref<UiComponent>& component : root.GetComponentsInChildren<UiComponent>())
        if (component && component->HearsNotices()) Guarded([&] { ((*component).*notice)(); });
}

}  // namespace vokri::engine
