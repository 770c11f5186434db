#pragma once

#include "core/ui/AdapterList.h"
#include "core/ui/UIAdapter.h"

namespace vokri::DudoDod::UIWidgetKit {

class UIRootAdapter;

/// The borders of a panel, as bits.
enum class AdaptBorder { None = 0, Left = 2, Right = 4, Top = 8, Bottom = 16, All = -1 };

constexpr AdaptBorder operator|(AdaptBorder a, AdaptBorder b) {
    return static_cast<AdaptBorder>(static_cast<int>(a) | static_cast<int>(b));
}

/// Sits on a full-screen panel below a `UIRootAdapter`. It moves the panel's anchors in to the safe area on the chosen
/// borders, and passes adaptation on to the widget adapters below.
class UIPanelAdapter : public UIAdapter {
public:
    static void Describe(engine::Type<UIPanelAdapter>& type);

    AdaptBorder adaptBorder() const { return m_adaptBorder; }
    void setAdaptBorder(AdaptBorder value);

    void AddAdapter(const Ref<IAdapt>& adapter) { m_listAdapter.Add(adapter); }
    void RemoveAdapter(const Ref<IAdapt>& adapter) { m_listAdapter.Remove(adapter); }

    void Register() override;
    void Unregister() override;
    void Adapt() override;
    void SetDirty() override;

protected:
    void OnEnable() override;

private:
    Ref<UIRootAdapter> root() const;

    AdaptBorder m_adaptBorder = AdaptBorder::All;
    mutable Ref<UIRootAdapter> m_root;
    AdapterList m_listAdapter;
};

}  // namespace vokri::DudoDod::UIWidgetKit
