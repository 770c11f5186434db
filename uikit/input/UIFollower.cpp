/*
 * Moves an element to an anchor point of a target rectangle and keeps it there by polling.
 * `OnLateFrame` calls `Sync` when the interval has run out or `isChanged` sees a difference, and
 * the setters call it directly. `Sync` raises its event, works out the anchor in world space,
 * remembers it with the target's rectangle for the next comparison, and then places the follower.
 * `m_bRunning` gates this whole path.
 */
#include "uikit/input/UIFollower.h"

#include <fmt/core.h>

#include "platform/base/Number.h"
#include "platform/scene/CachedComponent.h"
#include "platform/scene/World.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

namespace {

using AnchorPoints = std::array<Vector3, UIFollower::kAnchorCount>;

}  // namespace

void UIFollower::Describe(Type<UIFollower>& type) {
    type.Base<UKBehaviour>()
        .Requires<RectTransform>()
        .Field("m_tranTarget", &UIFollower::m_tranTarget)
        .Field("m_textAnchor", &UIFollower::m_textAnchor)
        .Field("m_v3Offset", &UIFollower::m_v3Offset)
        .Field("m_bAutoFollow", &UIFollower::m_bAutoFollow)
        .Field("m_fSyncInterval", &UIFollower::m_fSyncInterval)
        .Field("m_onSync", &UIFollower::m_onSync)
        .Method("Sync", &UIFollower::Sync)
        .Method("StartSync", &UIFollower::StartSync)
        .Method("StopSync", &UIFollower::StopSync);
}

Ref<RectTransform> UIFollower::rectTransform() {
    return CachedComponent(*this, m_rectTransform);
}

void UIFollower::setAutoFollow(bool follow) {
    // Setting the same value again does not restart a follower that `StopSync` has halted.
    if (std::exchange(m_bAutoFollow, follow) == follow) return;
    m_bRunning = follow;
    Sync();
}

Vector3 UIFollower::targetPosition() const {
    // Without a target the points keep these zeros, so the result is the world origin.
    AnchorPoints points{};
    GetTargetWorldCorners(points);
    return points.at(static_cast<size_t>(m_textAnchor));
}

bool UIFollower::isChanged() const {
    return m_tranTarget && (m_tranTarget->Position() != m_v3CachePosition || m_tranTarget->GetRect() != m_v3CacheRect);
}

void UIFollower::StartSync() {
    m_bRunning = true;
    Sync();
}

void UIFollower::Sync() {
    if (!m_tranTarget || !m_bRunning || m_raising) return;
    RaiseOnSync();
    // A listener may have destroyed the follower or cleared the target. If it changed the target,
    // anchor or offset, the nested `Sync` returned early and the new values are used below.
    if (IsDestroyed() || !m_tranTarget) return;

    m_v3CachePosition = targetPosition();
    m_v3CacheRect = m_tranTarget->GetRect();
    const Ref<RectTransform> follower = rectTransform();
    // The world position is overwritten first, so the offset is added once per placement and does
    // not pile up. Being added to the local position, it is measured in the parent's space.
    follower->SetPosition(m_v3CachePosition);
    follower->SetLocalPosition(follower->LocalPosition() + m_v3Offset);
}

void UIFollower::RaiseOnSync() {
    m_raising = true;
    Guarded([this] { m_onSync(); });
    // Left true, this would make each later `Sync` return at its first line.
    m_raising = false;
}

void UIFollower::OnEnable() {
    if (m_bAutoFollow) StartSync();
}

void UIFollower::OnLateFrame() {
    if (!m_tranTarget || !m_bRunning) return;
    if (m_fSyncInterval > 0) {
        m_fTime += Time::Delta();
        if (m_fTime >= m_fSyncInterval) {
            m_fTime = 0;
            // Returns so that one frame does not place the follower twice. A placement caused by a
            // change leaves `m_fTime` running.
            return Sync();
        }
    }
    if (isChanged()) Sync();
}

bool UIFollower::CanFill(std::span<Vector3> points, std::string_view operation) const {
    if (!m_tranTarget)
        Log::Error("目标不存在！");
    else if (points.size() < kAnchorCount)
        Log::Error(fmt::format("Calling {} with an array that is null or has less than 9 elements.", operation));
    else
        return true;
    return false;
}

void UIFollower::GetLocalWorldCorners(std::span<Vector3> points) const {
    if (!CanFill(points, "GetLocalWorldCorners")) return;
    const Rect& rect = m_tranTarget->GetRect();
    const float columns[] = {rect.x, rect.Center().x, rect.XMax()};
    const float rows[] = {rect.YMax(), rect.Center().y, rect.y};
    // Goes row by row from the top left. Index 5 takes column 2 and row 1, the middle of the right
    // edge: for x from -50 to 50 and y from -20 to 20 that is (50, 0).
    for (size_t i = 0; i < kAnchorCount; ++i) points[i] = {columns[i % 3], rows[i / 3], 0};
}

void UIFollower::GetTargetWorldCorners(std::span<Vector3> points) const {
    // Checked here as well, because the loop below needs the target and filled points.
    if (!CanFill(points, "GetTargetWorldCorners")) return;
    GetLocalWorldCorners(points);
    // The same way as `Position`, so that an anchor on the pivot compares equal to it.
    for (Vector3& point : points.first(kAnchorCount)) point = m_tranTarget->TransformPoint(point);
}

void UIFollower::LogCorners() const {
    AnchorPoints local{};
    AnchorPoints world{};
    GetLocalWorldCorners(local);
    GetTargetWorldCorners(world);
    std::string message;
    for (size_t i = 0; i < kAnchorCount; ++i)
        message += fmt::format("{}, local: {}, world: {} \n", EnumName(static_cast<Alignment>(i)), ToText(local[i]),
                               ToText(world[i]));
    Log::Info(message);
}

}  // namespace vokri::DudoDod::UIWidgetKit
