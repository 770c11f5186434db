#include "platform/ui/graphics/ImageMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/content/Sprite.h"

namespace vokri::engine {

SpriteMetrics SpriteMetrics::Of(const Ref<Sprite>& sprite, float pixelsPerUnit) {
    if (!sprite) return {};
    const auto box = [](Vector4 uv) { return Box{{uv.x, uv.y}, {uv.z, uv.w}}; };
    const Ref<Texture2D> texture = sprite->GetTexture();
    return {
        .size = sprite->GetRect().Size() / pixelsPerUnit,
        .border = sprite->Border() / pixelsPerUnit,
        .margins = sprite->Margins() / pixelsPerUnit,
        .outerUv = box(sprite->OuterUv()),
        .innerUv = box(sprite->InnerUv()),
        .textureRepeats = !sprite->IsPacked() && texture && texture->wrapMode == WrapMode::Repeat,
    };
}

namespace ImageMesh {
namespace {

constexpr float kLeastFill = 0.001f;
constexpr double kMaxQuads = kMaxVertices / 4;

Vector2 LowEdges(Vector4 edges) {
    return {edges.x, edges.y};
}

Vector2 HighEdges(Vector4 edges) {
    return {edges.z, edges.w};
}

/// A stretch of one axis, with the texture coordinates of its ends.
struct Span {
    float from, to, uvFrom, uvTo;
};

void AddCell(MeshBuilder& mesh, const Rect& rect, Color32 color, const Span& x, const Span& y) {
    mesh.AddQuad({rect.Min() + Vector2(x.from, y.from), rect.Min() + Vector2(x.to, y.to)}, color,
                 {{x.uvFrom, y.uvFrom}, {x.uvTo, y.uvTo}});
}

/// One axis of a picture, cut into its two borders and the part between them.
struct Slices {
    Span low, middle, high;
};

Slices Slice(int axis, const Rect& rect, const SpriteMetrics& sprite, Vector4 margins) {
    const Vector4 border = FitBorders(sprite.border, rect.Size());
    const float length = rect.Size()[axis];
    const float start = border[axis], end = length - border[axis + 2];
    const Box &outer = sprite.outerUv, &inner = sprite.innerUv;
    return {{margins[axis], start, outer.min[axis], inner.min[axis]},
            {start, end, inner.min[axis], inner.max[axis]},
            {end, length - margins[axis + 2], inner.max[axis], outer.max[axis]}};
}

/// The middle of one axis as a run of tiles. The count is a double because it may be absurd until it is limited.
class Tiles {
public:
    Tiles(const Span& region, float naturalLength)
        : m_region(region), m_length(naturalLength > 0 ? naturalLength : RegionLength()) {
        m_count = m_length > 0 && RegionLength() > 0 ? std::ceil(static_cast<double>(Repeats())) : 0;
    }

    double Count() const { return m_count; }
    float Repeats() const { return DivideOrZero(RegionLength(), m_length); }

    /// Stretches the tiles so that so many of them fill the region.
    void SetCount(double count) {
        m_count = std::floor(count);
        m_length = RegionLength() / static_cast<float>(m_count);
    }

    /// The last tile is cut off where the region ends.
    Span At(int index) const {
        Span tile{m_region.from + index * m_length, m_region.from + (index + 1) * m_length, m_region.uvFrom,
                  m_region.uvTo};
        if (tile.to > m_region.to) {
            tile.uvTo = tile.uvFrom + (tile.uvTo - tile.uvFrom) * (m_region.to - tile.from) / (tile.to - tile.from);
            tile.to = m_region.to;
        }
        return tile;
    }

private:
    float RegionLength() const { return m_region.to - m_region.from; }

    Span m_region;
    float m_length;
    double m_count;
};

/// Lowers the counts if their quads are too many, and says whether they were within the limit.
bool LimitTiles(Tiles& across, Tiles& up, bool hasBorder, bool fillCenter) {
    const double frame = hasBorder ? 2 : 0;
    const double columns = across.Count() + frame, rows = up.Count() + frame;
    if ((fillCenter ? columns * rows : 2 * (columns + rows - 2)) <= kMaxQuads) return true;

    // Each count stays at 1 or more. In a very long strip the other one pays for that, which `most` sees to.
    double newAcross, newUp, most;
    if (fillCenter) {
        const double ratio = columns / rows, side = std::sqrt(kMaxQuads / ratio);
        newAcross = side - frame;
        newUp = side * ratio - frame;
        most = kMaxQuads / (1 + frame) - frame;
    } else {
        const double ratio = std::max(across.Count(), 1.0) / std::max(up.Count(), 1.0);
        newAcross = (kMaxQuads - 4) / (2 * (1 + ratio));
        newUp = newAcross * ratio;
        most = (kMaxQuads - 4) / 2 - 1;
    }
    const auto limited = [most](double count) { return count >= 1 ? std::min(count, most) : 1; };
    across.SetCount(limited(newAcross));
    up.SetCount(limited(newUp));
    return false;
}

/// The part of `box` between two fractions of it.
Box Portion(const Box& box, const Box& fractions) {
    return {box.min + box.Size() * fractions.min, box.min + box.Size() * fractions.max};
}

void KeepAlong(Box& box, int axis, const Fill& fill) {
    const float length = box.Size()[axis] * fill.amount;
    if (fill.origin == 1)
        box.min[axis] = box.max[axis] - length;
    else
        box.max[axis] = box.min[axis] + length;
}

/// Which half the first or second quarter turn of a half-circle fill covers.
Box HalfOf(int side, int origin) {
    const bool first = side == (origin > 1 ? 1 : 0);
    if (origin == 0 || origin == 2) return first ? Box{{0, 0}, {0.5f, 1}} : Box{{0.5f, 0}, {1, 1}};
    return first ? Box{{0, 0.5f}, {1, 1}} : Box{{0, 0}, {1, 0.5f}};
}

Box QuarterAt(int corner) {
    const Vector2 min = Box{{0, 0}, {0.5f, 0.5f}}.Corners()[corner];
    return {min, min + 0.5f};
}

/// `reach` is how far the ray gets towards the opposite corner on each axis; one of the two is 1.
void Cut(Quad& quad, Vector2 reach, bool inverted, int corner) {
    const Vector2 end = quad[corner] + (quad[(corner + 2) % 4] - quad[corner]) * reach;
    // The ray starts along one axis and turns towards the other. Its end takes the place of the corner that it has yet
    // to reach, and until it passes the diagonal it holds the opposite corner back too.
    const int start = inverted ? 1 : 0, across = 1 - start;
    Vector2& ahead = quad[(corner + (inverted == (corner % 2 == 1) ? 1 : 3)) % 4];
    if (reach[across] < 1) quad[(corner + 2) % 4][across] = ahead[across] = end[across];
    ahead[start] = end[start];
}

}  // namespace

Vector4 FitBorders(Vector4 border, Vector2 size) {
    for (const int axis : {0, 1}) {
        const float sum = border[axis] + border[axis + 2];
        if (sum == 0 || sum <= size[axis]) continue;
        border[axis] *= size[axis] / sum;
        border[axis + 2] *= size[axis] / sum;
    }
    return border;
}

void AddSliced(MeshBuilder& mesh, const Rect& rect, const SpriteMetrics& sprite, Color32 color, bool fillCenter) {
    const Slices x = Slice(0, rect, sprite, sprite.margins), y = Slice(1, rect, sprite, sprite.margins);
    for (const Span* column : {&x.low, &x.middle, &x.high})
        for (const Span* row : {&y.low, &y.middle, &y.high})
            if (fillCenter || column != &x.middle || row != &y.middle) AddCell(mesh, rect, color, *column, *row);
}

bool AddTiled(MeshBuilder& mesh, const Rect& rect, const SpriteMetrics& sprite, Color32 color, bool fillCenter) {
    const bool hasBorder = sprite.HasBorder();
    if (!fillCenter && !hasBorder) return true;

    const Slices x = Slice(0, rect, sprite, {}), y = Slice(1, rect, sprite, {});
    const Vector2 tileSize = sprite.size - LowEdges(sprite.border) - HighEdges(sprite.border);
    Tiles across(x.middle, tileSize.x), up(y.middle, tileSize.y);
    if (sprite.textureRepeats && !hasBorder) {
        const Vector2 repeats(across.Repeats(), up.Repeats());
        mesh.AddQuad(Box::Of(rect), color, {sprite.innerUv.min * repeats, sprite.innerUv.max * repeats});
        return true;
    }

    const bool natural = LimitTiles(across, up, hasBorder, fillCenter);
    const int columns = ToInt(across.Count()), rows = ToInt(up.Count());
    const auto add = [&](const Span& column, const Span& row) { AddCell(mesh, rect, color, column, row); };
    if (fillCenter && columns > 0)
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i) add(across.At(i), up.At(j));
    if (!hasBorder) return natural;

    for (int j = 0; j < rows; ++j)
        for (const Span& side : {x.low, x.high}) add(side, up.At(j));
    for (int i = 0; i < columns; ++i)
        for (const Span& side : {y.low, y.high}) add(across.At(i), side);
    for (const Span& row : {y.low, y.high})
        for (const Span& column : {x.low, x.high}) add(column, row);
    return natural;
}

void AddFilled(MeshBuilder& mesh, Box area, Box uv, Color32 color, const Fill& fill) {
    if (fill.amount < kLeastFill) return;
    const bool straight = fill.method == FillMethod::Horizontal || fill.method == FillMethod::Vertical;
    if (straight) {
        const int axis = fill.method == FillMethod::Vertical ? 1 : 0;
        KeepAlong(area, axis, fill);
        KeepAlong(uv, axis, fill);
    }
    if (straight || fill.amount >= 1) return mesh.AddQuad(area, color, uv);

    // A sweep is one, two or four quarter turns; `turn` counts them clockwise.
    const auto addQuarterTurn = [&](const Box& part, int turn, int turns, int corner) {
        Quad positions = Portion(area, part).Corners(), uvs = Portion(uv, part).Corners();
        const float amount = fill.amount * turns - (fill.clockwise ? turn : turns - 1 - turn);
        if (RadialCut(positions, uvs, Clamp01(amount), fill.clockwise, corner)) mesh.AddQuad(positions, color, uvs);
    };
    const int origin = fill.origin & 3;
    if (fill.method == FillMethod::Radial90)
        addQuarterTurn({{0, 0}, {1, 1}}, 0, 1, origin);
    else if (fill.method == FillMethod::Radial180)
        for (const int side : {0, 1}) addQuarterTurn(HalfOf(side, origin), side, 2, side + origin + 3);
    else if (fill.method == FillMethod::Radial360)
        for (const int corner : {0, 1, 2, 3}) addQuarterTurn(QuarterAt(corner), (corner + origin) % 4, 4, corner + 2);
}

bool RadialCut(Quad& positions, Quad& uvs, float amount, bool clockwise, int corner) {
    if (amount < kLeastFill) return false;
    corner &= 3;
    const bool inverted = clockwise != (corner % 2 == 1);
    if (!inverted && amount > 0.999f) return true;

    const float angle = (inverted ? 1 - Clamp01(amount) : Clamp01(amount)) * (kPi / 2);
    const Vector2 direction(std::cos(angle), std::sin(angle));
    const Vector2 reach = glm::max(direction / std::max(direction.x, direction.y), 0.0f);
    Cut(positions, reach, inverted, corner);
    Cut(uvs, reach, inverted, corner);
    return true;
}

}  // namespace ImageMesh
}  // namespace vokri::engine
