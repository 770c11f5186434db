#pragma once

#include "platform/scene/Component.h"

namespace vokri::engine {

/// A component with a place in the drawing order that it shares with canvases.
class Sortable : public Component {
public:
    static void Describe(Type<Sortable>& type);

    const std::string& SortingLayer() const { return m_sortingLayer; }
    void SetSortingLayer(std::string name) { m_sortingLayer = std::move(name); }
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

protected:
    Sortable() = default;

private:
    std::string m_sortingLayer = "Default";
    int m_sortingOrder = 0;
};

/// Gives all the renderers of its subtree one place in the drawing order.
class SortingGroup : public Sortable {};

}  // namespace vokri::engine
