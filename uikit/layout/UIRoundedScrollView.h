#pragma once

#include "uikit/layout/UICarousel.h"

namespace vokri::DudoDod::UIWidgetKit {

/// A turntable of a few children, spread evenly around the ellipse inscribed in its rectangle. All are always shown,
/// the larger ones on top. Game code adds and removes them; content may list the first ones.
class UIRoundedScrollView : public UICarousel {
public:
    static void Describe(engine::Type<UIRoundedScrollView>& type);

    /// Where the first child stands on an unturned ring.
    float startAngleOffset() const { return m_fStartAngleOffset; }
    void setStartAngleOffset(float value) { m_fStartAngleOffset = engine::Clamp(value, -360, 360); }
    float startRadianOffset() const { return m_fStartAngleOffset * engine::kDegToRad; }

    /// In ring order. One that was destroyed drops out when the ring is next laid out.
    const std::vector<Ref<engine::RectTransform>>& childs() const { return m_listChilds; }
    /// Takes the child over. One that is on the ring already only comes to the front.
    virtual void AddChild(const Ref<engine::RectTransform>& child);
    virtual void RemoveChild(const Ref<engine::RectTransform>& child) { RemoveChild(child, true); }
    /// Destroys or hides the child, whether or not it was on the ring.
    virtual void RemoveChild(const Ref<engine::RectTransform>& child, bool bDestory);

    /// Sets the step between neighbours, until a child next comes or goes. The direction decides its sign.
    virtual void UpdateDeltaRadian(float fDeltaRadian) { m_fDeltaRadian = Directed(fDeltaRadian); }
    virtual void UpdateDeltaRadian() { UpdateDeltaRadian(m_fDeltaRadian); }
    /// Lays the ring out as if it stood at that turn.
    virtual void UpdateRadian(float fRadian);
    virtual void UpdateRadian() { UpdateRadian(m_fCurrRadian); }
    /// Negative when `x` is drawn below `y`.
    virtual int DepthComparison(const engine::RectTransform& x, const engine::RectTransform& y) const;

    void SetDirty() override;
    void Rebuild(engine::RebuildStage stage) override;
    void OnScroll(const engine::PointerEvent& event) override;

protected:
    void OnRestored() override;
    void LayOut(bool) override { UpdateRadian(); }
    void Glide(float seconds) override;

private:
    void SpreadEvenly();
    void DropDestroyedChildren();

    float m_fStartAngleOffset = 0;
    float m_fDeltaRadian = 0;
    std::vector<Ref<engine::RectTransform>> m_listChilds;
    std::vector<Ref<engine::RectTransform>> m_listSortChilds;  ///< The same, in drawing order.
};

}  // namespace vokri::DudoDod::UIWidgetKit
