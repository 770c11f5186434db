#pragma once

#include <vector>

#include "platform/ui/canvas/CanvasGroup.h"

namespace vokri::engine {

class Camera;
class Graphic;

/// A graphic with all that the canvases, groups and masks above it decide. It is good until the tree changes.
struct Placement {
    Graphic* graphic = nullptr;
    Camera* camera = nullptr;  ///< Null on an overlay.
    int sortingOrder = 0;
    size_t treeOrder = 0;
    CanvasGroup::Effect group;
    Rect screen;
    Rect clip;  ///< What the masks leave of the screen.
};

/// Replaces the content of `placements` by the active graphics of the canvases on the screen, from back to front.
/// Drawing and hit testing both go by it, so what is on top for one is on top for the other.
void CollectPlacements(std::vector<Placement>& placements);

}  // namespace vokri::engine
