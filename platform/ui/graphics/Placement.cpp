/*
 * Walks the object tree below each root canvas that is on the screen and lists its active graphics
 * from back to front. What canvases, groups and masks decide travels down the recursion in a
 * Placement passed by value, so a change made in one branch doesn't reach its siblings. Each
 * graphic stores a copy of that state, and a final sort puts the list in drawing order.
 */
#include "platform/ui/graphics/Placement.h"

#include <algorithm>

#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectUtility.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/graphics/RectMask.h"

namespace vokri::engine {
namespace {

// Boxes the mask's corners on the screen, so a rotated mask clips to its bounding box, then
// intersects that with the clip. The outer max keeps the size from going negative: a clip of 0 to
// 100 and a mask of 150 to 200 give 150 to 150, which is empty.
Rect Narrow(const Rect& clip, const RectTransform& mask, Camera* camera) {
    Vector2 min(kInfinity), max(-kInfinity);
    for (const Vector3& corner : mask.WorldCorners()) {
        const Vector2 point = RectUtility::WorldToScreen(corner, camera);
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    min = glm::max(min, clip.Min());
    return Rect::FromMinMax(min, glm::max(min, glm::min(max, clip.Max())));
}

/// `state` is what holds above `place`.
void Walk(const Transform& place, Placement state, std::vector<Placement>& placements) {
    if (!place.Object()->IsActiveInHierarchy()) return;
    if (const Ref<Canvas> canvas = place.GetComponent<Canvas>()) {
        if (!canvas->IsEnabled()) return;
        if (canvas->SortsItself()) {
            state.sortingOrder = canvas->SortingOrder();
            // Masks above no longer count here, while the group effect and the camera carry on
            // down.
            state.clip = state.screen;
        }
    }
    place.ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) { state.group = group.Apply(state.group); });
    // Masks come before graphics, so a mask also clips the graphics on its own object.
    place.ForEachComponent<RectMask>([&](const RectMask& mask) {
        if (mask.IsActive()) state.clip = Narrow(state.clip, *mask.GetRectTransform(), state.camera);
    });
    place.ForEachComponent<Graphic>([&](Graphic& graphic) {
        if (!graphic.IsActive()) return;
        state.graphic = &graphic;
        // The list isn't cleared between root canvases, so this number is unique across all of
        // them.
        state.treeOrder = placements.size();
        placements.push_back(state);
    });
    for (int i = 0; i < place.ChildCount(); ++i) Walk(*place.Child(i), state, placements);
}

bool IsOnScreen(const Canvas& root) {
    const Ref<Camera> camera = root.EventCamera();
    if (!camera) return root.Mode() == CanvasMode::Overlay;
    return camera->IsActiveAndEnabled() && !camera->targetTexture;
}

}  // namespace

void CollectPlacements(std::vector<Placement>& placements) {
    placements.clear();
    const Rect screen = Rect::FromMinMax({0, 0}, Screen::Size());
    for (const Canvas* canvas : Canvas::All()) {
        if (!canvas->IsRoot() || !IsOnScreen(*canvas)) continue;
        const Transform& root = *canvas->GetTransform();
        const Placement above{.camera = canvas->EventCamera().Get(),
                              .group = CanvasGroup::EffectAt(root.Parent()),
                              .screen = screen,
                              .clip = screen};
        Walk(root, above, placements);
    }
    std::ranges::sort(placements, {}, [](const Placement& placement) {
        // Infinity puts overlays after cameras of finite depth. The unique tree order settles
        // ties, which an unstable sort would otherwise leave open.
        return std::tuple(placement.camera ? placement.camera->depth : kInfinity, placement.sortingOrder,
                          placement.treeOrder);
    });
}

}  // namespace vokri::engine
