#pragma once

#include "uikit/sorting/AutoCanvas.h"

namespace vokri::GameBase {

/// Stacks the open panels below it: each gets its own run of sorting orders above this object's canvas, and lies
/// nearer to the viewer than the one before.
class AutoCanvasContant : public engine::Component {
public:
    /// Puts the panel after all of a lower or equal global order, and refreshes. Does nothing for one already there.
    void AddCanvas(const Ref<AutoCanvas>& theCanvas);
    /// The others keep their orders and depths until the next refresh.
    void RemoveCanvas(const Ref<AutoCanvas>& theCanvas);
    /// Each global order starts its own run, even where that overlaps the run before it.
    void FreshCanvasOrder();
    /// Does nothing.
    void StickCanvas(const Ref<AutoCanvas>& /*theCanvas*/) {}

protected:
    void OnCreate() override;

private:
    Ref<engine::Canvas> m_canvas;
    std::vector<Ref<AutoCanvas>> m_listAutoCanvas;
};

}  // namespace vokri::GameBase
