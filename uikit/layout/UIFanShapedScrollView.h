#pragma once

#include "platform/ui/controls/ScrollMath.h"
#include "uikit/layout/UICarousel.h"

namespace vokri::DudoDod::UIWidgetKit {

/// A carousel for a list of any length. At most one ring of slots is cloned from a template; those within an arc, the
/// fan, are shown, and as the ring turns they are handed on to other items. Game code fills them in `onItemRender`.
class UIFanShapedScrollView : public UICarousel {
public:
    /// Carries a slot's object, its position counted from the first slot in use, and the index of the item to show.
    using ScrollRenderEvent = Event<Ref<engine::SceneObject>, int, int>;

    /// One slot of the pool. Its operations do nothing to an object that is gone.
    class ItemInfo {
    public:
        /// Hides the slot.
        ItemInfo(const Ref<engine::RectTransform>& slot, int key);

        const Ref<engine::RectTransform>& transform() const { return m_rectTransform; }
        Ref<engine::SceneObject> gameObject() const { return m_rectTransform ? m_rectTransform->Object() : nullptr; }

        /// Its key in the pool, which fixes its place on the ring.
        int initIndex() const { return m_iInitIndex; }
        void setInitIndex(int value) { m_iInitIndex = value; }
        /// Its position in a list that repeats without end.
        int virtualIndex() const { return m_iVirtualIndex; }
        void setVirtualIndex(int value) { m_iVirtualIndex = value; }
        /// The same, counted from the first slot in use.
        int relativeIndex() const { return m_iRelativeIndex; }
        void setRelativeIndex(int value) { m_iRelativeIndex = value; }
        /// The item at that position.
        int actualIndex() const { return m_iActualIndex; }
        void setActualIndex(int value) { m_iActualIndex = value; }

        /// It has been given a position.
        bool used() const { return m_bUsed; }
        void setUsed(bool value) { m_bUsed = value; }
        /// The object follows at `UpdateActive`.
        bool active() const { return m_bActive; }
        void setActive(bool value) { m_bActive = value; }
        /// It must be filled when it is next shown.
        bool renderable() const { return m_bRenderable; }
        void setRenderable(bool value) { m_bRenderable = value; }
        /// It waits for another item.
        bool recycle() const { return m_bRecycle; }
        void setRecycle(bool value) { m_bRecycle = value; }

        /// Assigns it a position in a list of `iLength` items.
        void UpdateIndex(int iRelativeIndex, int iVirtualIndex, uint32_t iLength);
        void UpdateActive() const;
        void SetLocalPosition(Vector3 position) const;
        void SetLocalScale(Vector3 scale) const;
        void SetAnchoredPosition(Vector2 position) const;
        void Destroy() const { engine::Destroy(gameObject()); }

    private:
        Ref<engine::RectTransform> m_rectTransform;
        bool m_bUsed = false;
        int m_iInitIndex;
        int m_iVirtualIndex = -1;
        int m_iRelativeIndex = 0;
        int m_iActualIndex = -1;
        bool m_bActive = false;
        bool m_bRenderable = false;
        bool m_bRecycle = true;
    };

    static void Describe(engine::Type<UIFanShapedScrollView>& type);

    /// The centre of the ellipse, in local space.
    Vector2 center() const { return m_v2Center; }
    void setCenter(Vector2 value) { m_v2Center = value; }
    /// The full width and height of the ellipse.
    Vector2 axis() const { return m_v2Axis; }
    void setAxis(Vector2 value) { m_v2Axis = value; }
    /// Also turns the ring back to its start.
    void setDiversion(StartDiversion value) override;

    // The fan runs from "begin" to "end" in the ring's direction.
    float beginAngleOffset() const { return m_fBeginAngleOffset; }
    void setBeginAngleOffset(float value) { m_fBeginAngleOffset = engine::Clamp(value, -180, 180); }
    float beginRadianOffset() const { return m_fBeginAngleOffset * engine::kDegToRad; }
    float fanShapedAngle() const { return m_fFanShapedAngle; }
    void setFanShapedAngle(float value) { m_fFanShapedAngle = engine::Clamp(value, 0, 360); }
    float fanShapedRadian() const { return m_fFanShapedAngle * engine::kDegToRad; }
    float endAngleOffset() const;
    float endRadianOffset() const { return endAngleOffset() * engine::kDegToRad; }

    /// Where the first slot stands on an unturned ring.
    float initAngleOffset() const { return m_fInitAngleOffset; }
    void setInitAngleOffset(float value) { m_fInitAngleOffset = engine::Clamp(value, -360, 360); }
    float initRadianOffset() const { return m_fInitAngleOffset * engine::kDegToRad; }
    float initToBeginRadian() const { return (m_fBeginAngleOffset - m_fInitAngleOffset) * engine::kDegToRad; }
    float initToEndRadian() const { return (endAngleOffset() - m_fInitAngleOffset) * engine::kDegToRad; }

    /// What happens at the ends of a list that does not loop.
    engine::ScrollMovement movementType() const { return m_movementType; }
    void setMovementType(engine::ScrollMovement value) { m_movementType = value; }
    /// The smooth time of springing back, in seconds.
    float elasticity() const { return m_fElasticity; }
    void setElasticity(float value) { m_fElasticity = value; }

    /// The least spacing that grows a pool, so that a ring holds at most 360 slots. A smaller one is logged and raised
    /// to this.
    static constexpr float kMinSpacingAngle = 1;

    // Setting one of these three grows the pool as needed, and has the slots filled again.
    float spacingAngle() const { return m_fSpacingAngle; }
    void setSpacingAngle(float value);
    bool loop() const { return m_bLoop; }
    void setLoop(bool value);
    uint32_t numItems() const { return m_iNumItems; }
    void setNumItems(uint32_t value);

    /// The step from one slot to the next, negative when clockwise.
    float spacingRadian() const { return Directed(m_fSpacingAngle * engine::kDegToRad); }
    /// How many slots are in use: no more than fit around the ring, and no more than there are items.
    uint32_t maxNumItems() const;

    /// The slot template, which is hidden once it has served. Setting it rebuilds the pool.
    const Ref<engine::RectTransform>& prefab() const { return m_prefab; }
    void setPrefab(const Ref<engine::RectTransform>& value);
    void ResetView() { UpdatePrefab(); }
    /// Replaces the whole pool.
    virtual void UpdatePrefab();
    /// Grows the pool; it never shrinks.
    virtual void UpdateItems();

    /// Raised for a slot that comes into view with another item, and for all that are shown when the first item
    /// changes or the ring is laid out afresh. A listener may change the view.
    ScrollRenderEvent& onItemRender() { return m_onItemRender; }
    void setOnItemRender(ScrollRenderEvent value) { m_onItemRender = std::move(value); }

    /// Lays the ring out as if it stood at that turn. Forcing has every slot filled again, now or when next shown.
    /// Throws `std::out_of_range` when more slots are due than the pool could grow to without a template.
    virtual void UpdateRadian(float fRadian, bool bForceRender);
    virtual void UpdateRadian(bool bForceRender) { UpdateRadian(m_fCurrRadian, bForceRender); }
    virtual void RefreshRadian() { UpdateRadian(true); }
    /// Negative when `x` is drawn below `y`.
    virtual int DepthComparison(const ItemInfo& x, const ItemInfo& y) const;
    Vector3 GetPointByRadian(float fWidth, float fHeight, float fRadian) const override;

    /// What must be added to a further turn of `delta` to stay within the ends of the list.
    virtual float CalculateOffset(float delta) const;
    /// The virtual index of the first slot in use at the current turn.
    virtual int GetActualIndex() const;

protected:
    void OnLateFrame() override;
    void OnDestroy() override { m_onItemRender.Clear(); }

    void LayOut(bool afresh) override { UpdateRadian(afresh); }
    void Glide(float seconds) override;
    Vector2 DragCenter() const override { return m_v2Center; }
    float HardStopOffset(float delta) const override;

private:
    /// Shared, so that a slot outlives a listener that replaces the pool.
    using Slot = std::shared_ptr<ItemInfo>;

    void LimitSpacing();
    void SetRange(int first);
    void MarkSlots(bool rangeMoved, bool force);
    void HideSurplusSlots();
    void PlaceSlot(int relativeIndex, float turn);
    bool IsInFan(float wrappedRadian) const;
    void StackSlots();

    Vector2 m_v2Center{0, 0};
    Vector2 m_v2Axis{0, 0};
    float m_fBeginAngleOffset = 0;
    float m_fFanShapedAngle = 0;
    float m_fInitAngleOffset = 0;
    float m_fSpacingAngle = 0;
    engine::ScrollMovement m_movementType = engine::ScrollMovement::Elastic;
    float m_fElasticity = 0.1f;
    bool m_bLoop = false;
    Ref<engine::RectTransform> m_prefab;
    uint32_t m_iNumItems = 0;
    ScrollRenderEvent m_onItemRender;

    bool m_bInited = false;
    std::vector<Slot> m_listChilds;      ///< By key.
    std::vector<Slot> m_listSortChilds;  ///< The same, in drawing order.
    int m_iStartIndex = 0;               ///< The virtual index of the first slot in use.
    int64_t m_iEndIndex = 0;             ///< One past the last that the pool covers.
    int64_t m_iLastIndex = 0;            ///< One past the last that may be shown.
    uint32_t m_passes = 0;
};

}  // namespace vokri::DudoDod::UIWidgetKit
