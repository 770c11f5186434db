#pragma once

#include <span>

#include "core/behaviour/UKBehaviour.h"
#include "platform/ui/canvas/Alignment.h"

namespace vokri::DudoDod::UIWidgetKit {

/// Keeps its element at one of the nine anchor points of a rectangle elsewhere in the tree, as a tip or a badge needs.
class UIFollower : public UKBehaviour {
public:
    using SyncEvent = Event<>;
    static constexpr size_t kAnchorCount = 9;

    static void Describe(engine::Type<UIFollower>& type);

    // Setting any of these five runs `Sync`.
    Ref<engine::RectTransform> target() const { return m_tranTarget; }
    void setTarget(const Ref<engine::RectTransform>& target) { Change(m_tranTarget, target); }
    engine::Alignment textAnchor() const { return m_textAnchor; }
    void setTextAnchor(engine::Alignment anchor) { Change(m_textAnchor, anchor); }
    /// Added to the follower's local position.
    Vector3 offset() const { return m_v3Offset; }
    void setOffset(Vector3 offset) { Change(m_v3Offset, offset); }
    /// Raised before each placement.
    SyncEvent& onSync() { return m_onSync; }
    void setOnSync(SyncEvent event) { Change(m_onSync, std::move(event)); }
    /// What gets moved; by default its own rectangle.
    Ref<engine::RectTransform> rectTransform();
    void setRectTransform(const Ref<engine::RectTransform>& rect) { Change(m_rectTransform, rect); }

    /// Whether enabling starts it. A change also starts or stops it.
    bool autoFollow() const { return m_bAutoFollow; }
    void setAutoFollow(bool follow);
    /// The seconds after which it is placed even if nothing has changed; 0 for never.
    float syncInterval() const { return m_fSyncInterval; }
    void setSyncInterval(float seconds) { m_fSyncInterval = seconds; }

    bool running() const { return m_bRunning; }
    /// The anchor point in world space. Throws `std::out_of_range` for an anchor that is none of the nine.
    Vector3 targetPosition() const;
    /// It compares the target's pivot with the last anchor point, so it always holds for an anchor off the pivot.
    bool isChanged() const;

    /// Places the follower, if it is running and has a target. From inside `onSync` it does nothing.
    void Sync();
    void StartSync();
    void StopSync() { m_bRunning = false; }

    // The target's anchor points in the order of `Alignment`. These log an error without a target or enough room.
    void GetLocalWorldCorners(std::span<Vector3> points) const;
    void GetTargetWorldCorners(std::span<Vector3> points) const;
    void LogCorners() const;

protected:
    void OnEnable() override;
    void OnLateFrame() override;
    void OnDestroy() override { m_onSync.Clear(); }

private:
    template <class Value>
    void Change(Value& setting, Value value) {
        setting = std::move(value);
        Sync();
    }
    bool CanFill(std::span<Vector3> points, std::string_view operation) const;
    void RaiseOnSync();

    Ref<engine::RectTransform> m_tranTarget;
    engine::Alignment m_textAnchor = engine::Alignment::MiddleCenter;
    Vector3 m_v3Offset{0};
    bool m_bAutoFollow = true;
    float m_fSyncInterval = 0;
    SyncEvent m_onSync;

    Ref<engine::RectTransform> m_rectTransform;
    Vector3 m_v3CachePosition{0};
    Rect m_v3CacheRect;
    bool m_bRunning = false;
    bool m_raising = false;
    float m_fTime = 0;
};

}  // namespace vokri::DudoDod::UIWidgetKit
