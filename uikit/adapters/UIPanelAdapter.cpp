/*
 * Sets a panel's anchors from the safe area and then adapts the widgets registered with it.
 * Registering puts the panel on the root's list, through which the root's SetDirty and Adapt reach
 * it. The panel hands both calls on to its own list in the same way.
 */
#include "uikit/adapters/UIPanelAdapter.h"

#include "core/ui/UIAdapterManager.h"
#include "platform/scene/CachedComponent.h"
#include "uikit/adapters/UIRootAdapter.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

void UIPanelAdapter::Describe(Type<UIPanelAdapter>& type) {
    type.Base<UIAdapter>().Requires<RectTransform>().Field("m_adaptBorder", &UIPanelAdapter::m_adaptBorder);
}

void UIPanelAdapter::setAdaptBorder(AdaptBorder value) {
    m_adaptBorder = value;
    SetDirty();
}

void UIPanelAdapter::Register() {
    UIAdapter::Register();
    if (root()) root()->AddPanel(this);
}

void UIPanelAdapter::Unregister() {
    UIAdapter::Unregister();
    if (root()) root()->RemovePanel(this);
}

void UIPanelAdapter::Adapt() {
    if (!IsAdapted()) return;
    using enum AdaptBorder;
    // A border is followed when adding its bit changes nothing. Left and Top make 10: 10 | 8 is
    // still 10, so the top follows, but 10 | 4 is 14, so the right anchor stays at 1.
    const auto follows = [this](AdaptBorder border) { return (m_adaptBorder | border) == m_adaptBorder; };
    const Vector2 min = UIAdapterManager::Instance()->AnchorMin();
    const Vector2 max = UIAdapterManager::Instance()->AnchorMax();
    rectTransform()->SetAnchors({follows(Left) ? min.x : 0, follows(Bottom) ? min.y : 0},
                                {follows(Right) ? max.x : 1, follows(Top) ? max.y : 1});
    // The widgets work out their insets from this panel's anchors, so they must come after them.
    m_listAdapter.Adapt();
}

void UIPanelAdapter::SetDirty() {
    if (!IsAdapted()) return;
    UIAdapter::SetDirty();
    m_listAdapter.SetDirty();
}

void UIPanelAdapter::OnEnable() {
    // The root may be enabled later than its panels, so it is registered here first.
    if (root() && !root()->registered()) root()->Register();
    UIAdapter::OnEnable();
}

Ref<UIRootAdapter> UIPanelAdapter::root() const {
    return CachedComponentInParent(*this, m_root);
}

}  // namespace vokri::DudoDod::UIWidgetKit
