/*
 * Measures a target's bounds, turns them into eight corners, draws the box and probes for
 * colliders beside it. The four steps of `OnFrame` depend on their order, as each reads fields
 * that the one before it wrote: the target's own boxes, the grown boxes, the corners, and last the
 * lines and rays. `m_meshType` picks the branch in the first three. `PrintBounds` measures nothing
 * itself and logs the grown boxes as the last update left them.
 */
#include "scenekit/render/MeshBounds.h"

#include <fmt/core.h>

#include "platform/base/Number.h"
#include "platform/render/Collider.h"
#include "platform/render/Drawing.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/CachedComponent.h"
#include "platform/scene/World.h"

namespace vokri::DudoDod {
using namespace engine;

namespace {

// `DrawBox` passes both to `Detect`. The cost grows with the area of the face: 2 by 1 units take
// 41 times 21, or 861, rays in every frame.
constexpr float kProbeReach = 8;
constexpr float kProbeSpacing = 0.05f;

/// A turn about z, then about the turned x, then about the twice turned y, with the axes as each turn finds them.
struct BoxFrame {
    explicit BoxFrame(Vector3 degrees) {
        const Quaternion roll = AngleAxis(degrees.z, kForward);
        x = roll * kRight;
        const Quaternion pitch = AngleAxis(degrees.x, x);
        y = pitch * (roll * kUp);
        // Forward needs no roll, being the axis that the roll turns about.
        z = pitch * kForward;
        // The product applies from right to left: roll, pitch, then the turn about `y`. That last
        // turn is not in `x` and `z`.
        turn = AngleAxis(degrees.y, y) * pitch * roll;
    }

    Vector3 TurnedAbout(Vector3 pivot, Vector3 point) const { return pivot + turn * (point - pivot); }

    Vector3 x, y, z;
    Quaternion turn;
};

/// The places of the rays along one side of a face. A side shorter than a step has one, at its start.
struct ProbeRow {
    // Stretches the step so that the last ray falls on the far end: a side of 1.02 with step 0.05
    // gets 20 gaps of 0.051. With no gaps the stride is zero, which avoids dividing by zero.
    ProbeRow(Vector3 side, float step)
        : gaps(ToInt(glm::length(side) / step)), stride(gaps > 0 ? side / static_cast<float>(gaps) : Vector3(0)) {}

    Vector3 At(int64_t index) const { return stride * static_cast<float>(index); }

    // Must stay declared before `stride`, whose initialiser reads it.
    int gaps;
    Vector3 stride;
};

std::string Figures(const Bounds& bounds, std::string_view prefix) {
    return fmt::format("{0}中心点: {1}\n{0}尺  寸: {2}\n{0}范  围: {3}\n{0}最小值: {4}\n{0}最大值: {5}", prefix,
                       ToText(bounds.center), ToText(bounds.Size()), ToText(bounds.extents), ToText(bounds.Min()),
                       ToText(bounds.Max()));
}

}  // namespace

void MeshBounds::Describe(Type<MeshBounds>& type) {
    type.Base<Component>()
        .Field("m_goTarget", &MeshBounds::m_goTarget)
        .Field("m_meshType", &MeshBounds::m_meshType)
        .Field("m_bUseLocal", &MeshBounds::m_bUseLocal)
        .Field("m_bIncludeChilds", &MeshBounds::m_bIncludeChilds)
        .Field("m_bAutoRotation", &MeshBounds::m_bAutoRotation)
        .Field("m_v3EulerAngles", &MeshBounds::m_v3EulerAngles)
        .Field("color", &MeshBounds::color)
        .Method("PrintBounds", &MeshBounds::PrintBounds);
}

template <class T>
Ref<T> MeshBounds::OfTarget(Ref<T>& cache) const {
    // Without a target, this gives whatever the setter stored.
    return m_goTarget ? CachedComponent(*m_goTarget, cache) : cache;
}

Ref<MeshHolder> MeshBounds::meshFilter() {
    return OfTarget(m_meshFilter);
}

Ref<MeshRenderer> MeshBounds::meshRenderer() {
    return OfTarget(m_meshRenderer);
}

Ref<SkinnedMeshRenderer> MeshBounds::skinnedMeshRenderer() {
    return OfTarget(m_skinnedMeshRenderer);
}

void MeshBounds::OnFrame() {
    UpdateBounds();
    UpdateBoundses();
    CalculateVertexs();
    DrawBox();
}

void MeshBounds::UpdateBounds() {
    if (!m_goTarget) return;
    // The fallback is a box of no size at the target, which stays when the component or its mesh
    // is missing.
    m_bounds = m_localBounds = {m_goTarget->GetTransform()->Position(), Vector3(0)};
    switch (m_meshType) {
        case MeshType::Mesh:
            // The accessor also fills `m_meshFilter`, which the rest of the line reads, so it has
            // to be called first. The other two cases do the same.
            if (meshFilter() && m_meshFilter->mesh) m_bounds = m_meshFilter->mesh->GetBounds();
            break;
        case MeshType::MeshRenderer:
            if (meshRenderer()) m_bounds = m_meshRenderer->WorldBounds();
            break;
        case MeshType::SkinnedMeshRenderer:
            if (skinnedMeshRenderer()) MeasureSkin(*m_skinnedMeshRenderer);
            break;
    }
}

void MeshBounds::MeasureSkin(const SkinnedMeshRenderer& skin) {
    // A skin without a root bone is measured against its own transform.
    const Ref<Transform> root = skin.rootBone ? skin.rootBone : skin.GetTransform();
    m_bounds = skin.WorldBounds();
    m_localBounds = skin.LocalBounds();
    m_localBounds.extents *= root->WorldScale();
    m_v3Position = root->Position();
    // Overwrites the public field, so angles set by hand last only while this option is off.
    if (m_bAutoRotation) m_v3EulerAngles = root->EulerAngles();
}

void MeshBounds::UpdateBoundses() {
    if (!m_goTarget) return;
    // Starting from the fresh boxes in each frame lets the grown ones shrink again; `Encapsulate`
    // alone could only enlarge them.
    m_boundses = m_bounds;
    m_localBoundses = m_localBounds;
    switch (m_meshType) {
        case MeshType::Mesh:
            for (const auto& other : m_goTarget->GetComponentsInChildren<MeshHolder>())
                if (other != meshFilter() && other->mesh) m_boundses.Encapsulate(other->mesh->GetBounds());
            break;
        case MeshType::MeshRenderer:
            for (const auto& other : m_goTarget->GetComponentsInChildren<MeshRenderer>())
                if (other != meshRenderer()) m_boundses.Encapsulate(other->WorldBounds());
            break;
        case MeshType::SkinnedMeshRenderer:
            for (const auto& other : GetComponentsInChildren<SkinnedMeshRenderer>()) {
                // The target's own renderer is in both boxes already, its local one with the
                // root's scale applied.
                if (other == skinnedMeshRenderer()) continue;
                m_boundses.Encapsulate(other->WorldBounds());
                m_localBoundses.Encapsulate(other->LocalBounds());
            }
            break;
    }
}

const Bounds& MeshBounds::ShownBounds() const {
    // For the other kinds the local box is just the point set in `UpdateBounds`, so `m_bUseLocal`
    // is ignored there.
    if (m_meshType == MeshType::SkinnedMeshRenderer && m_bUseLocal)
        return m_bIncludeChilds ? m_localBoundses : m_localBounds;
    return m_bIncludeChilds ? m_boundses : m_bounds;
}

void MeshBounds::CalculateVertexs() {
    if (!m_goTarget) return;
    const BoxFrame frame(m_v3EulerAngles);
    Log::Info(fmt::format("zAxis1: {}, xAxis2: {}, yAxis3: {}", ToText(kForward), ToText(frame.x), ToText(frame.y)));

    const bool skinned = m_meshType == MeshType::SkinnedMeshRenderer;
    Bounds box = ShownBounds();
    if (skinned) {
        // Comes before the axes and corners, as both start from the turned centre.
        box.center = frame.TurnedAbout(m_v3Position, box.center);
        DrawAxis(box.center, frame.z, frame.x, frame.y);
    }
    for (int i = 0; i < CornerCount; ++i) {
        Vector3& corner = m_corners[i];
        // The bits of the index choose the signs, with bit 1 reversed because it means bottom.
        // `BackTopRight` is 5, binary 101, and gets (+, +, +).
        corner = box.center + box.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? -1 : 1, i & 4 ? 1 : -1);
        // With the centre already turned about the root, this equals one turn of the whole box
        // about the root. Without `m_bUseLocal` the box moves but stays parallel to the world
        // axes.
        if (skinned && m_bUseLocal) corner = frame.TurnedAbout(box.center, corner);
        if (m_meshType == MeshType::MeshRenderer) corner = m_goTarget->GetTransform()->TransformPoint(corner);
    }
}

void MeshBounds::DrawBox() {
    // Four edges of the front, four of the back, and four that join them.
    static constexpr std::pair<Corner, Corner> kEdges[] = {
        {FrontTopLeft, FrontTopRight},     {FrontTopRight, FrontBottomRight},   {FrontBottomRight, FrontBottomLeft},
        {FrontBottomLeft, FrontTopLeft},   {BackTopLeft, BackTopRight},         {BackTopRight, BackBottomRight},
        {BackBottomRight, BackBottomLeft}, {BackBottomLeft, BackTopLeft},       {FrontTopLeft, BackTopLeft},
        {FrontTopRight, BackTopRight},     {FrontBottomRight, BackBottomRight}, {FrontBottomLeft, BackBottomLeft},
    };
    if (!m_goTarget) return;
    for (const auto& [from, to] : kEdges) Drawing::Line(m_corners[from], m_corners[to], color);
    // The face is the box's right side, but the rays follow the target's own right, so they can
    // leave a turned box at a slant.
    Detect(m_corners[FrontTopRight], m_corners[FrontBottomRight], m_corners[BackBottomRight], m_corners[BackTopRight],
           m_goTarget->GetTransform()->Right(), kProbeReach, kProbeSpacing);
}

void MeshBounds::Detect(Vector3 p1, Vector3 p2, Vector3 /*p3*/, Vector3 p4, Vector3 _direction, float _maxDectDis,
                        float _step) const {
    // Written as a negation so that a NaN step is refused too.
    if (!(_step > 0) || !IsFinite(p2 - p1) || !IsFinite(p4 - p1)) return;
    const ProbeRow down(p2 - p1, _step);
    const ProbeRow across(p4 - p1, _step);
    std::optional<RayHit> nearest;
    Vector3 nearestOrigin(0);
    // The 64-bit counter can pass even the largest `int`, so the loop always ends.
    for (int64_t i = 0; i <= down.gaps; ++i) {
        for (int64_t j = 0; j <= across.gaps; ++j) {
            const Vector3 origin = p1 + down.At(i) + across.At(j);
            const std::optional<RayHit> hit = CastRay({origin, _direction}, _maxDectDis);
            // On equal distances the earlier ray stays.
            if (!hit || (nearest && hit->distance >= nearest->distance)) continue;
            nearest = hit;
            nearestOrigin = origin;
        }
    }
    // A hit at distance 0 still wins as the nearest, and then no line is drawn at all.
    if (nearest && nearest->distance > 0) Drawing::Line(nearestOrigin, nearest->point, {1, 1, 0, 1});
}

void MeshBounds::DrawAxis(Vector3 center, Vector3 zAxis3, Vector3 xAxis3, Vector3 yAxis3) const {
    Drawing::Line(center, center + 2.0f * zAxis3, {0, 0, 1, 1});
    Drawing::Line(center, center + 2.0f * xAxis3, {1, 0, 0, 1});
    Drawing::Line(center, center + 2.0f * yAxis3, {0, 1, 0, 1});
}

void MeshBounds::PrintBounds() const {
    Log::Info(Figures(m_boundses, ""));
    if (m_meshType == MeshType::SkinnedMeshRenderer) Log::Info(Figures(m_localBoundses, "本地"));

    // A reminder of which way turns go.
    const Vector3 a = kForward;
    // Forward is unchanged by the turn about itself, becomes right in `c`, and stays right in `d`.
    const Vector3 b = AngleAxis(90, kForward) * a;
    const Vector3 c = AngleAxis(90, kUp) * b;
    const Vector3 d = AngleAxis(90, kRight) * c;
    Log::Info(fmt::format("A: {}\nB: {}\nC: {}\nD: {}", ToText(a), ToText(b), ToText(c), ToText(d)));
}

}  // namespace vokri::DudoDod
