#pragma once

#include "uikit/adapters/UIScreenAdapter.h"

namespace vokri::DudoDod::UIWidgetKit {

/// Gives its rectangle the layout of a template rectangle chosen by the screen's aspect ratio. Where no band with a
/// template holds the ratio, the rectangle stays as it is.
class UIMultiResolutionAdapter : public UIScreenAdapter {
public:
    static void Describe(engine::Type<UIMultiResolutionAdapter>& type);

    const std::vector<AdapterInfo>& adapters() const { return m_listAdapterInfo; }
    void setAdapters(std::vector<AdapterInfo> value);

    /// The first band that holds the ratio, ends included; else `AdapterInfo::Empty`.
    AdapterInfo GetAdapterInfo(float fAspectRatio) const;

    void Adapt() override;

private:
    std::vector<AdapterInfo> m_listAdapterInfo;
};

}  // namespace vokri::DudoDod::UIWidgetKit
