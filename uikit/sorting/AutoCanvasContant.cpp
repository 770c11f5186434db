#include "uikit/sorting/AutoCanvasContant.h"

#include <algorithm>

#include "platform/ui/canvas/Canvas.h"

namespace vokri::GameBase {

using namespace engine;

void AutoCanvasContant::OnCreate() {
    m_canvas = GetComponent<Canvas>();
}

void AutoCanvasContant::AddCanvas(const Ref<AutoCanvas>& theCanvas) {
    if (std::ranges::count(m_listAutoCanvas, theCanvas) > 0) return;
    // One that was added by hand, and knows another container or none, could not leave when it was destroyed.
    std::erase(m_listAutoCanvas, nullptr);

    const int order = theCanvas->m_iGlobleOrder;
    auto place = m_listAutoCanvas.end();
    while (place != m_listAutoCanvas.begin() && place[-1]->m_iGlobleOrder > order) --place;
    m_listAutoCanvas.insert(place, theCanvas);
    FreshCanvasOrder();
}

void AutoCanvasContant::RemoveCanvas(const Ref<AutoCanvas>& theCanvas) {
    std::erase(m_listAutoCanvas, theCanvas);
}

void AutoCanvasContant::FreshCanvasOrder() {
    const int base = m_canvas ? m_canvas->SortingOrder() : 0;
    int globalOrder = -1000000;
    int next = base;
    float depth = 0;
    // A panel may be removed or added meanwhile, by whoever hears what a panel logs, so this walks a copy and passes
    // over the panels that have left.
    const std::vector<Ref<AutoCanvas>> panels = m_listAutoCanvas;
    for (const Ref<AutoCanvas>& panel : panels) {
        if (!panel || std::ranges::count(m_listAutoCanvas, panel) == 0) continue;
        if (panel->m_iGlobleOrder > globalOrder) {
            globalOrder = panel->m_iGlobleOrder;
            next = base + globalOrder;
        }
        next = panel->ResetOrderInLayer(next) + 1;
        panel->ResetPosZ(depth);
        depth -= panel->m_fZDeep;
    }
}

}  // namespace vokri::GameBase
