#pragma once

#include "platform/base/Event.h"
#include "platform/scene/Ref.h"

namespace vokri::engine {

class RectTransform;

enum class RebuildStage { PreLayout, Layout, PostLayout, Graphics };

/// A component that puts work off until the canvases are rebuilt.
class Rebuildable {
public:
    virtual void Rebuild(RebuildStage stage) = 0;
    /// Every element queued for layout has been through the three layout stages.
    virtual void LayoutComplete() {}
    virtual void GraphicUpdateComplete() {}

protected:
    ~Rebuildable() = default;
};

/// The work that waits for the canvas phase of the frame. Each layout stage runs over the whole layout queue, parents
/// first; the graphics come last. Queueing twice counts once, and destroyed elements are skipped.
///
/// What is queued during a rebuild is served in a further round of the same rebuild. An element gets only a few
/// rounds, and then waits for the next frame, so one that keeps queueing itself cannot hang the app.
namespace Rebuilds {

/// Joins the frame loop. Any other call here does so too.
void Start();

void QueueLayout(const Ref<Rebuildable>& element);
/// Runs `pass` on the rectangle in the layout stage, in its turn among the elements. A rectangle holds one pass.
void QueueLayout(const Ref<RectTransform>& root, void (*pass)(RectTransform& root));
void QueueGraphic(const Ref<Rebuildable>& element);
/// Takes it out of both queues, also in the middle of a rebuild.
void Remove(const Ref<Rebuildable>& element);

bool IsRebuildingLayout();

/// Does the canvas phase now: fits the root canvases to the screen and empties the queues.
/// From inside a rebuild it does nothing.
void Flush();

/// Raised once a frame, after the rebuild and before the canvases draw. What its listeners queue is still served.
Event<>& BeforeDraw();

}  // namespace Rebuilds
}  // namespace vokri::engine
