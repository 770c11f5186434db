/*
 * Picks a template rectangle by the screen's aspect ratio and copies its layout onto the
 * component's own rectangle.
 */
#include "uikit/adapters/UIMultiResolutionAdapter.h"

#include "core/ui/UIAdapterManager.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UIMultiResolutionAdapter::Describe(Type<UIMultiResolutionAdapter>& type) {
    type.Base<UIScreenAdapter>().Field("m_listAdapterInfo", &UIMultiResolutionAdapter::m_listAdapterInfo);
}

void UIMultiResolutionAdapter::setAdapters(std::vector<AdapterInfo> value) {
    m_listAdapterInfo = std::move(value);
    SetDirty();
}

// Bands are tried in list order, so where two overlap the earlier one wins: with bands from 1.3 to
// 1.8 and from 1.8 to 2.2, a ratio of 1.8 gets the first.
AdapterInfo UIMultiResolutionAdapter::GetAdapterInfo(float fAspectRatio) const {
    for (const AdapterInfo& band : m_listAdapterInfo)
        if (band.minAspectRatio <= fAspectRatio && fAspectRatio <= band.maxAspectRatio) return band;
    return AdapterInfo::Empty;
}

void UIMultiResolutionAdapter::Adapt() {
    if (!IsAdapted()) return;
    const Ref<RectTransform> model = GetAdapterInfo(UIAdapterManager::Instance()->ScreenAspectRatio()).rectTransform;
    if (!model) return;
    RectTransform& own = *rectTransform();
    // Position and size delta are relative to the anchors, and the position also to the pivot, so
    // all of them must come from the same template.
    own.SetAnchors(model->AnchorMin(), model->AnchorMax());
    own.SetAnchoredPosition(model->AnchoredPosition());
    own.SetSizeDelta(model->SizeDelta());
    own.SetPivot(model->Pivot());
}

}  // namespace vokri::DudoDod::UIWidgetKit
