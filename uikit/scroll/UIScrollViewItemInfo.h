#pragma once

#include <limits>
#include <string>

#include "platform/scene/Ref.h"

namespace vokri::engine {
class LayoutElement;
class RectTransform;
}  // namespace vokri::engine

namespace vokri::DudoDod::UIWidgetKit {

/// One row of a `UIScrollView`. The list reads the key, the indexes and the preferred sizes; the rest is for the game.
class UIScrollViewItemInfo {
public:
    static constexpr int kUnsetIndex = std::numeric_limits<int>::min();

    explicit UIScrollViewItemInfo(std::string instantiateId) : m_sInstantiateId(std::move(instantiateId)) {}
    UIScrollViewItemInfo(std::string instantiateId, const Ref<engine::RectTransform>& trans,
                         const Ref<engine::LayoutElement>& layoutElement);

    /// Keeps the relative index and the sizes.
    void Clear();
    /// Takes the layout element's sizes as they are, -1 where it sets none. Without one that takes part in layout,
    /// the preferred sizes are those of the rectangle.
    void SetLayout(const Ref<engine::RectTransform>& trans, const Ref<engine::LayoutElement>& layoutElement);

    /// The template's key: a recycled cell serves only rows with its key, and none serves an empty key.
    const std::string& instantiateId() const { return m_sInstantiateId; }
    void setInstantiateId(std::string id) { m_sInstantiateId = std::move(id); }
    /// The row's place in the list.
    int actualIndex() const { return m_iActualIndex; }
    void setActualIndex(int index) { m_iActualIndex = index; }
    /// Its place among the visible rows, when it was last shown.
    int relativeIndex() const { return m_iRelativeIndex; }
    void setRelativeIndex(int index) { m_iRelativeIndex = index; }
    /// A cell shows it.
    bool active() const { return m_bActive; }
    void setActive(bool active) { m_bActive = active; }
    bool renderable() const { return m_bRenderable; }
    void setRenderable(bool renderable) { m_bRenderable = renderable; }
    bool recycle() const { return m_bRecycle; }
    void setRecycle(bool recycle) { m_bRecycle = recycle; }

    float minWidth() const { return m_fMinWidth; }
    void setMinWidth(float width) { m_fMinWidth = width; }
    float preferredWidth() const { return m_fPreferredWidth; }
    void setPreferredWidth(float width) { m_fPreferredWidth = width; }
    float flexibleWidth() const { return m_fFlexibleWidth; }
    void setFlexibleWidth(float width) { m_fFlexibleWidth = width; }
    float minHeight() const { return m_fMinHeight; }
    void setMinHeight(float height) { m_fMinHeight = height; }
    float preferredHeight() const { return m_iPreferredHeight; }
    void setPreferredHeight(float height) { m_iPreferredHeight = height; }
    float flexibleHeight() const { return m_fFlexibleHeight; }
    void setFlexibleHeight(float height) { m_fFlexibleHeight = height; }
    int layoutPriority() const { return m_iLayoutPriority; }
    void setLayoutPriority(int priority) { m_iLayoutPriority = priority; }

    /// The row's length in a list that runs along this axis.
    float LengthAlong(int axis) const { return axis == 0 ? m_fPreferredWidth : m_iPreferredHeight; }

private:
    std::string m_sInstantiateId;
    int m_iActualIndex = kUnsetIndex;
    int m_iRelativeIndex = 0;
    bool m_bActive = false;
    bool m_bRenderable = false;
    bool m_bRecycle = true;
    float m_fMinWidth = 0;
    float m_fPreferredWidth = 0;
    float m_fFlexibleWidth = 0;
    float m_fMinHeight = 0;
    float m_iPreferredHeight = 0;
    float m_fFlexibleHeight = 0;
    int m_iLayoutPriority = 0;
};

/// The form in which the list logs a record, one value to a line.
std::string ToText(const UIScrollViewItemInfo& itemInfo);

}  // namespace vokri::DudoDod::UIWidgetKit
