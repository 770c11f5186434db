#pragma once

#include "uikit/scroll/UIScrollView.h"

namespace vokri::DudoDod::UIWidgetKit {

/// A recycling list of `itemCount` rows that are all made from one template cell, so the game only fills the cells.
/// A data delegate that is set takes the template's place for its part. Creation clears the list's delegates: set them
/// once the object has been active.
class UISimpleScrollView : public UIScrollView {
public:
    static void Describe(engine::Type<UISimpleScrollView>& type);

    /// The template, which is hidden at creation.
    const Cell& item() const { return m_Item; }
    void setItem(const Cell& item) { m_Item = item; }

    RecordList InvokeOnGetItemInfos() override;
    Record InvokeOnGetItemInfo(int actualIndex) override;
    Cell InvokeOnGetItem(int actualIndex) override;

protected:
    void OnCreate() override;

private:
    Record NewRecord() const;

    Cell m_Item;
};

}  // namespace vokri::DudoDod::UIWidgetKit
