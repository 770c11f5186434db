/*
 * Collect and GraphicsAt both start from the ordered placements of the graphics, each with its
 * clip, camera and group. Collect goes through them in order, projects each mesh to the screen,
 * skips what cannot be seen, cuts faces where their texture coordinates leave the range 0 to 1,
 * and appends the result to shared lists that are split into batches by texture and clip.
 * GraphicsAt goes through them backwards, so that the topmost comes first, and asks the raycast
 * filters at the end. The static lists keep their memory between calls, so two threads must not
 * run the same function at once.
 */
#include "platform/ui/graphics/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/content/Texture.h"
#include "platform/render/Camera.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RaycastFilter.h"
#include "platform/ui/canvas/RectUtility.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/graphics/Placement.h"

namespace vokri::engine {
namespace {

/// A face that repeats its texture more often than this shows the texture's edges stretched instead.
constexpr float kMaxRepeats = 16384;

/// What is left of a triangle or a quad after cuts along the four sides of a box.
class Polygon {
public:
    void Add(const DrawVertex& vertex) {
        // Each of the four cuts adds at most one vertex to a convex face, so a quad ends with
        // eight at most and the array suffices.
        if (m_count < m_vertices.size()) m_vertices[m_count++] = vertex;
    }
    std::span<const DrawVertex> Vertices() const { return {m_vertices.data(), m_count}; }

    /// The part whose texture coordinate lies between two values.
    Polygon Between(int axis, float from, float to) const { return Beside(axis, from, 1).Beside(axis, to, -1); }

private:
    /// Always measured from the inside, so that the opposite sides of a rectangle are cut at exactly the same place.
    static DrawVertex Crossing(const DrawVertex& in, const DrawVertex& out, int axis, float limit) {
        // From 0.5 inside to 2.5 outside, a limit of 1 gives t = 0.25, a quarter of the way out.
        const float t = InverseLerp(in.uv[axis], out.uv[axis], limit);
        return {Lerp(in.position, out.position, t), Lerp(in.color, out.color, t), Lerp(in.uv, out.uv, t)};
    }

    Polygon Beside(int axis, float limit, float side) const {
        Polygon kept;
        for (size_t i = 0; i < m_count; ++i) {
            const DrawVertex &a = m_vertices[i], &b = m_vertices[(i + 1) % m_count];
            // A side of 1 keeps what lies above the limit and -1 what lies below; either way a
            // distance that is not negative means inside.
            const float fromA = (a.uv[axis] - limit) * side, fromB = (b.uv[axis] - limit) * side;
            if (fromA >= 0) kept.Add(a);
            // Only ends strictly on opposite sides give a negative product, so a vertex exactly on
            // the limit is kept once and gets no crossing beside it.
            if (fromA * fromB < 0) kept.Add(fromA > 0 ? Crossing(a, b, axis, limit) : Crossing(b, a, axis, limit));
        }
        return kept;
    }

    std::array<DrawVertex, 8> m_vertices;
    size_t m_count = 0;
};

void AddFan(DrawList& list, const Polygon& polygon, Vector2 uvOrigin) {
    const int count = static_cast<int>(polygon.Vertices().size()), first = static_cast<int>(list.vertices.size());
    // A cell that the face misses, or only touches along an edge, leaves fewer than three
    // vertices.
    if (count < 3) return;
    // Moves the cell's own stretch of texture to 0 to 1: in the cell that starts at 2, 2.25
    // becomes 0.25. The clamp removes rounding errors, and with an origin of 0 it pins values
    // outside the texture to its edge.
    for (const DrawVertex& vertex : polygon.Vertices())
        list.vertices.push_back({vertex.position, vertex.color, glm::clamp(vertex.uv - uvOrigin, 0.0f, 1.0f)});

    // A piece of a quad is listed as any other quad is, since a display may have a better way to draw those.
    const auto piece = std::span(list.vertices).last(count);
    // Starts the piece at its leftmost vertex, the lowest of these on a tie. Rotating keeps the
    // winding.
    std::ranges::rotate(piece, std::ranges::min_element(piece, {}, [](const DrawVertex& vertex) {
                            return std::pair(vertex.position.x, vertex.position.y);
                        }));
    // Four vertices give 0, 1, 2, 2, 3, 0, the same pattern that StartsWithEvenQuad looks for.
    list.indices.insert(list.indices.end(), {first, first + 1, first + 2});
    for (int i = 3; i < count; ++i) list.indices.insert(list.indices.end(), {first + i - 1, first + i, first});
}

/// Cuts a face wherever its texture begins again, or ends, because simple displays cannot wrap.
void AddWrapped(DrawList& list, const Polygon& face, WrapMode wrap) {
    Vector2 min(kInfinity), max(-kInfinity);
    for (const DrawVertex& vertex : face.Vertices()) {
        min = glm::min(min, glm::floor(vertex.uv));
        max = glm::max(max, glm::ceil(vertex.uv));
    }
    // Coordinates from -0.5 to 1.5 span -1 to 2, so three cells. If they all sit on one whole
    // number the span is zero, and the minimum of one cell still gets the face drawn.
    const Vector2 cells = glm::max(max - min, 1.0f);
    if (wrap == WrapMode::Repeat && cells.x * cells.y <= kMaxRepeats) {
        for (int x = 0; x < cells.x; ++x) {
            const Polygon column = face.Between(0, min.x + x, min.x + x + 1);
            for (int y = 0; y < cells.y; ++y)
                AddFan(list, column.Between(1, min.y + y, min.y + y + 1), min + Vector2(x, y));
        }
        return;
    }
    // The clamp in AddFan bends the mapping at 0 and 1, so the face is cut there first. With
    // coordinates from 0.5 to 1.5, the half up to 1 shows the texture and the rest its edge;
    // uncut, the texture would be spread over both. An infinite limit cuts nothing off.
    constexpr std::array<float, 4> kZones{-kInfinity, 0, 1, kInfinity};
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            AddFan(list, face.Between(0, kZones[x], kZones[x + 1]).Between(1, kZones[y], kZones[y + 1]), {0, 0});
}

Matrix4 LocalToScreen(const Placement& placement) {
    const Matrix4 toWorld = placement.graphic->GetTransform()->LocalToWorld();
    if (!placement.camera) return toWorld;
    const Vector2 half = placement.screen.Size() / 2.0f;
    // Takes the projection's range of -1 to 1 to pixels: on a screen 800 wide, -1 lands at 0, 0 at
    // 400 and 1 at 800.
    return Trs({half, 0}, Quaternion(1, 0, 0, 0), {half, 1}) * placement.camera->Projection() *
           placement.camera->WorldToCamera() * toWorld;
}

bool IsWithinTexture(const DrawVertex& vertex) {
    return vertex.uv.x >= 0 && vertex.uv.x <= 1 && vertex.uv.y >= 0 && vertex.uv.y <= 1;
}

bool Touches(std::span<const DrawVertex> vertices, const Rect& clip) {
    Vector2 min(kInfinity), max(-kInfinity);
    for (const DrawVertex& vertex : vertices) {
        if (!IsFinite(vertex.position) || !IsFinite(vertex.uv)) return false;
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    // Compares bounding boxes, and strictly, so a graphic that only shares an edge with the clip,
    // or has no width or height, does not count.
    return std::max(min.x, clip.x) < std::min(max.x, clip.XMax()) &&
           std::max(min.y, clip.y) < std::min(max.y, clip.YMax());
}

/// Whether the first two triangles make a parallelogram with the texture spread evenly over it.
bool StartsWithEvenQuad(std::span<const DrawVertex> vertices, std::span<const int> indices) {
    // Expects the corners as a, b, c and c, d, a. Equal sides in both position and texture mean
    // that one linear mapping holds across both triangles, so they can be cut as one face.
    if (indices.size() < 6 || indices[3] != indices[2] || indices[5] != indices[0]) return false;
    const DrawVertex &a = vertices[indices[0]], &b = vertices[indices[1]], &c = vertices[indices[2]],
                     &d = vertices[indices[4]];
    return Approximately(a.position - b.position, d.position - c.position) && Approximately(a.uv - b.uv, d.uv - c.uv);
}

void AddTriangles(DrawList& list, std::span<const DrawVertex> vertices, const std::vector<int>& indices,
                  const Ref<Texture>& texture) {
    // Nothing needs cutting here. A graphic without a texture has all its coordinates at zero and
    // returns from this branch, which is why `texture` can be used below without a test.
    if (std::ranges::all_of(vertices, IsWithinTexture)) {
        const int first = static_cast<int>(list.vertices.size());
        list.vertices.insert(list.vertices.end(), vertices.begin(), vertices.end());
        for (const int index : indices) list.indices.push_back(first + index);
        return;
    }
    // The number of indices must be a multiple of three, or first(3) would reach past the end.
    for (std::span rest(indices); !rest.empty();) {
        // A quad stays whole, as cuts along its diagonal would fall between pixels and show.
        const bool quad = StartsWithEvenQuad(vertices, rest);
        Polygon face;
        for (const int index : rest.first(3)) face.Add(vertices[index]);
        if (quad) face.Add(vertices[rest[4]]);
        AddWrapped(list, face, texture->wrapMode);
        rest = rest.subspan(quad ? 6 : 3);
    }
}

/// `projected` is room to work in.
void AddGraphic(DrawList& list, const Placement& placement, std::vector<DrawVertex>& projected) {
    const Graphic& graphic = *placement.graphic;
    const MeshBuilder& mesh = graphic.BuiltMesh();
    const Color tint = graphic.Tint().WithAlpha(graphic.Tint().a * placement.group.alpha);
    if (mesh.Indices().empty() || tint.a <= 0) return;
    if (placement.camera && placement.camera->WorldToViewport(graphic.GetTransform()->Position()).z < 0) return;

    Ref<Texture> texture = graphic.MainTexture();
    // Plain white counts as no texture, so such graphics can share a batch with untextured ones.
    if (texture == Texture::White()) texture = nullptr;
    const Matrix4 toScreen = LocalToScreen(placement);
    projected.clear();
    for (const UiVertex& vertex : mesh.Vertices())
        projected.push_back({MultiplyPoint(toScreen, vertex.position),
                             tint == kWhite ? vertex.color : ToColor32(ToColor(vertex.color) * tint),
                             texture ? vertex.uv0 : Vector2(0)});

    const Rect& clip = dynamic_cast<const MaskableGraphic*>(&graphic) ? placement.clip : placement.screen;
    // Tested before a batch is opened, so a hidden graphic neither leaves an empty one nor splits
    // its neighbours.
    if (!Touches(projected, clip)) return;
    // Only the last batch can be extended, since joining an earlier one would change the drawing
    // order: textures A, B, A make three batches.
    if (list.batches.empty() || list.batches.back().texture != texture || list.batches.back().clip != clip)
        list.batches.push_back({texture, clip, static_cast<int>(list.indices.size())});
    AddTriangles(list, projected, mesh.Indices(), texture);
    // Taken from the list and not from the mesh, as cutting can add triangles.
    list.batches.back().indexCount = static_cast<int>(list.indices.size()) - list.batches.back().firstIndex;
}

bool PassesFilters(const Graphic& graphic, Vector2 screenPoint, const Ref<Camera>& camera) {
    bool passes = true;
    for (Ref<Transform> place = graphic.GetTransform(); place && passes; place = place->Parent()) {
        place->ForEachComponent<RaycastFilter>(
            [&](RaycastFilter& filter) { passes = passes && filter.AcceptsPoint(screenPoint, camera); });
        // Comes after the filters of this object, so those on the canvas that ends the walk still
        // have their say.
        if (const Ref<Canvas> canvas = place->GetComponent<Canvas>(); canvas && canvas->SortsItself()) break;
    }
    return passes;
}

}  // namespace

void DrawList::Collect() {
    static std::vector<Placement> placements;
    static std::vector<DrawVertex> projected;
    vertices.clear();
    indices.clear();
    batches.clear();
    CollectPlacements(placements);
    for (const Placement& placement : placements) AddGraphic(*this, placement, projected);
}

std::vector<Ref<Graphic>> GraphicsAt(Vector2 screenPoint) {
    static std::vector<Placement> placements;
    CollectPlacements(placements);
    std::vector<Ref<Graphic>> hits;
    for (auto placement = placements.rbegin(); placement != placements.rend(); ++placement)
        if (placement->graphic->IsRaycastTarget() && placement->group.blocksRaycasts &&
            placement->clip.Contains(screenPoint) &&
            RectUtility::ContainsScreenPoint(*placement->graphic->GetRectTransform(), screenPoint, placement->camera))
            hits.push_back(placement->graphic);

    // The filters come last: they are other people's code, and may change the tree.
    std::erase_if(hits, [screenPoint](const Ref<Graphic>& graphic) {
        // An earlier filter may have destroyed this graphic or taken it off its canvas, so both
        // are looked up again.
        const Ref<Canvas> canvas = graphic ? graphic->GetCanvas() : nullptr;
        return !canvas || !PassesFilters(*graphic, screenPoint, canvas->EventCamera());
    });
    return hits;
}

}  // namespace vokri::engine
