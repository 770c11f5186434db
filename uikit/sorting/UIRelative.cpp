/*
 * Looks up the canvas or sorting group on a component's own object when it is first asked for, and
 * keeps it in the member that the caller passes in.
 */
#include "uikit/sorting/UIRelative.h"

#include "platform/scene/CachedComponent.h"

namespace vokri::DudoDod::UIWidgetKit {

using namespace engine;

namespace {

Ref<Canvas> OwnSortedCanvas(const Component& owner, Ref<Canvas>& cache) {
    // A filled cache skips this, so the override is not forced again if someone switches it off
    // later.
    if (!cache && CachedComponent(owner, cache)) cache->SetOverrideSorting(true);
    return cache;
}

}  // namespace

void UIRelative::Describe(Type<UIRelative>& type) {
    type.Base<UKBehaviour>()
        .Field("m_canvas", &UIRelative::m_canvas)
        .Field("m_orderInLayerRelative", &UIRelative::m_orderInLayerRelative);
}

Ref<Canvas> UIRelativeCanvas::requireCanvas() {
    return OwnSortedCanvas(*this, m_requireCanvas);
}

Ref<SortingGroup> UIRelativeSorting::requireSortingGroup() {
    return CachedComponent(*this, m_requireSortingGroup);
}

Ref<Canvas> UIRelativeManager::requireCanvas() {
    return OwnSortedCanvas(*this, m_requireCanvas);
}

}  // namespace vokri::DudoDod::UIWidgetKit
