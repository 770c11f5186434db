/*
 * Keeps two sorting orders in step, one absolute and one counted from a reference canvas, and
 * pushes the absolute one to the particle renderers below the object. The mode decides which of
 * the two is the source; the other is derived from it. The setters store first, derive next and
 * write last, so that the renderers get the fresh order.
 */
#include "uikit/sorting/UIParticle.h"

#include "platform/device/Application.h"
#include "platform/render/ParticleSystem.h"

namespace vokri::DudoDod::UIWidgetKit {

using namespace engine;

void UIParticle::Describe(Type<UIParticle>& type) {
    type.Base<UKBehaviour>()
        .Field("m_canvas", &UIParticle::m_canvas)
        .Field("m_sortingLayer", &UIParticle::m_sortingLayer)
        .Field("m_relative", &UIParticle::m_relative)
        .Field("m_orderInLayer", &UIParticle::m_orderInLayer)
        .Field("m_orderInLayerRelative", &UIParticle::m_orderInLayerRelative);
}

Ref<Canvas> UIParticle::FindCanvas(const Ref<Transform>& transform) {
    return transform ? transform->GetComponentInParent<Canvas>(Inactive::Include) : nullptr;
}

void UIParticle::setOrderInLayer(int value) {
    if (!relative()) {
        m_orderInLayer = value;
        DeriveDependentOrder();
    }
    SetRenderersSortingOrder();
}

void UIParticle::setOrderInLayerRelative(int value) {
    if (relative()) {
        m_orderInLayerRelative = value;
        DeriveDependentOrder();
    }
    SetRenderersSortingOrder();
}

void UIParticle::ResetOrderInLayer() {
    if (Application::Get().isPlaying) return;
    DeriveDependentOrder();
    SetRenderersSortingOrder();
}

void UIParticle::SetRenderersSortingOrder() {
    if (Application::Get().isPlaying) return;
    for (const Ref<ParticleSystem>& particles : GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
        const Ref<Renderer> renderer = particles->GetComponent<Renderer>();
        if (!renderer) continue;
        renderer->SetSortingLayer(m_sortingLayer);
        renderer->SetSortingOrder(m_orderInLayer);
    }
}

void UIParticle::RemoveComponent() {
    // Relative mode has to be off first: setOrderInLayer stores nothing while it is on, and the 0
    // would be lost.
    m_relative = false;
    m_sortingLayer = "Default";
    setOrderInLayer(0);
    ResetOrderInLayer();
    DestroyImmediate(this);
}

// With the canvas at 10, a relative order of 3 gives 13; in absolute mode, 13 gives back 3.
void UIParticle::DeriveDependentOrder() {
    if (relative())
        m_orderInLayer = m_orderInLayerRelative + orderInLayerTarget();
    else
        m_orderInLayerRelative = m_canvas ? m_orderInLayer - orderInLayerTarget() : 0;
}

}  // namespace vokri::DudoDod::UIWidgetKit
