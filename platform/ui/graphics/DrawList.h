#pragma once

#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/scene/Ref.h"

namespace vokri::engine {

class Graphic;
class Texture;

struct DrawVertex {
    Vector2 position;  ///< Screen pixels from the lower-left corner.
    Color32 color;     ///< Not premultiplied; it multiplies the texture.
    Vector2 uv;        ///< From the texture's lower-left corner. Always within 0..1: repeats are separate triangles.
};

/// A run of triangles, of either winding, that share a texture and a clip rectangle.
struct DrawBatch {
    Ref<Texture> texture;  ///< Empty for plain colour.
    Rect clip;             ///< In the same pixels as the positions, and within the screen.
    int firstIndex = 0;
    int indexCount = 0;
};

/// What the canvases show, as alpha-blended triangles from back to front: all that a display needs to draw the UI.
/// Canvases seen through a camera come first and overlays last, each kind by its sorting order.
struct DrawList {
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;  ///< Into all of `vertices`, three to a triangle.
    std::vector<DrawBatch> batches;

    /// Replaces the content by the meshes as last built. A list that is used again allocates nothing.
    void Collect();
};

/// The raycast targets under a screen point, topmost first, less those that a mask, a canvas group or a raycast filter
/// rules out. Being transparent or having no mesh rules nothing out.
std::vector<Ref<Graphic>> GraphicsAt(Vector2 screenPoint);

}  // namespace vokri::engine
