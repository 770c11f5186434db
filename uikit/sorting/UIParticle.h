#pragma once

#include "core/behaviour/UKBehaviour.h"
#include "platform/ui/canvas/Canvas.h"

namespace vokri::DudoDod::UIWidgetKit {

/// The sorting layer and order of the particle systems below it, absolute or relative to a canvas. They are written
/// to the renderers only while content is being edited; in play it merely keeps its two orders consistent.
class UIParticle : public UKBehaviour {
public:
    static void Describe(engine::Type<UIParticle>& type);

    /// On that object or its nearest ancestor, active or not.
    static Ref<engine::Canvas> FindCanvas(const Ref<engine::Transform>& transform);

    /// Relative mode needs a reference canvas.
    bool relative() const { return m_canvas && m_relative; }
    /// The reference canvas's order, or 0.
    int orderInLayerTarget() const { return m_canvas ? m_canvas->SortingOrder() : 0; }

    int orderInLayer() const { return m_orderInLayer; }
    /// Stores nothing in relative mode.
    void setOrderInLayer(int value);
    int orderInLayerRelative() const { return m_orderInLayerRelative; }
    /// Stores nothing in absolute mode.
    void setOrderInLayerRelative(int value);

    /// While editing: derives the dependent order afresh, and writes to the renderers.
    void ResetOrderInLayer();
    void SetRenderersSortingOrder();
    /// Goes back to the default layer and order 0, and destroys this component at once.
    void RemoveComponent();

    Ref<engine::Canvas> m_canvas;
    std::string m_sortingLayer;
    bool m_relative = false;
    int m_orderInLayer = 0;
    int m_orderInLayerRelative = 0;

private:
    void DeriveDependentOrder();
};

}  // namespace vokri::DudoDod::UIWidgetKit
