#pragma once

#include "core/behaviour/UKBehaviour.h"
#include "platform/render/Sorting.h"
#include "platform/ui/canvas/Canvas.h"

namespace vokri::DudoDod::UIWidgetKit {

/// Something whose sorting order depends on another's.
class ISortingOrder {
public:
    virtual void UpdateSortingOrder() = 0;

protected:
    ~ISortingOrder() = default;
};

/// Describes an element that belongs a number of orders above a reference canvas. Applying that is left to content:
/// neither subclass does anything in `UpdateSortingOrder`.
class UIRelative : public UKBehaviour, public ISortingOrder {
public:
    static void Describe(engine::Type<UIRelative>& type);

    Ref<engine::Canvas> canvas() const { return m_canvas; }
    /// The reference canvas's order, or 0.
    int orderInLayerTarget() const { return m_canvas ? m_canvas->SortingOrder() : 0; }
    int orderInLayerRelative() const { return m_orderInLayerRelative; }
    /// The order that the element has now.
    virtual int orderInLayer() = 0;

protected:
    Ref<engine::Canvas> m_canvas;
    int m_orderInLayerRelative = 0;
};

/// The element is the canvas on its object.
class UIRelativeCanvas : public UIRelative {
public:
    /// Finding it makes it override the sorting.
    Ref<engine::Canvas> requireCanvas();
    int orderInLayer() override { return requireCanvas()->SortingOrder(); }
    void UpdateSortingOrder() override {}

private:
    Ref<engine::Canvas> m_requireCanvas;
};

/// The element is the sorting group on its object.
class UIRelativeSorting : public UIRelative {
public:
    Ref<engine::SortingGroup> requireSortingGroup();
    int orderInLayer() override { return requireSortingGroup()->SortingOrder(); }
    void UpdateSortingOrder() override {}

protected:
    void ResetParticles() {}

private:
    Ref<engine::SortingGroup> m_requireSortingGroup;
};

/// Marks a canvas that relative elements refer to.
class UIRelativeManager : public UKBehaviour {
public:
    /// The canvas on its object. Finding it makes it override the sorting.
    Ref<engine::Canvas> requireCanvas();

private:
    Ref<engine::Canvas> m_requireCanvas;
};

}  // namespace vokri::DudoDod::UIWidgetKit
