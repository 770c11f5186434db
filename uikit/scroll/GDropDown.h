#pragma once

#include "core/behaviour/UKBehaviour.h"

namespace vokri::engine {
class Image;
class Sprite;
class Text;
class Toggle;
}  // namespace vokri::engine

namespace vokri::DudoDod::UIWidgetKit {

class ScrollView;

/// One option of a `GDropDown`.
class GDropData {
public:
    static void Describe(engine::Type<GDropData>& type);

    GDropData() = default;
    explicit GDropData(std::string text, const Ref<engine::Sprite>& image = nullptr)
        : m_Text(std::move(text)), m_Image(image) {}
    explicit GDropData(const Ref<engine::Sprite>& image) : m_Image(image) {}

    const std::string& text() const { return m_Text; }
    void setText(std::string text) { m_Text = std::move(text); }
    const Ref<engine::Sprite>& image() const { return m_Image; }
    void setImage(const Ref<engine::Sprite>& image) { m_Image = image; }

private:
    std::string m_Text;
    Ref<engine::Sprite> m_Image;
};

/// A drop-down whose options are shown by a `ScrollView`. Its caption toggle, which it must have, opens and closes it.
/// The open list lies on the first canvas of the scene, over a clear catcher that closes it when tapped.
///
/// The list's cells may have the children "title" (a text), "icon" (an image) and "selected" (a mark). A cell's button
/// is its own, or else goes on its child "btn", or else on the cell.
class GDropDown : public UKBehaviour {
public:
    using GDropDownEvent = Event<int>;

    static void Describe(engine::Type<GDropDown>& type);

    const Ref<engine::Toggle>& CaptionToggle() const { return m_CaptionToggle; }
    void SetCaptionButton(const Ref<engine::Toggle>& toggle);
    const Ref<engine::Text>& CaptionText() const { return m_CaptionText; }
    void SetCaptionText(const Ref<engine::Text>& text) { m_CaptionText = text; }
    const Ref<engine::Image>& CaptionImage() const { return m_CaptionImage; }
    void SetCaptionImage(const Ref<engine::Image>& image) { m_CaptionImage = image; }
    /// An arrow that is turned round while the list is open.
    const Ref<engine::Transform>& flag() const { return m_Flag; }
    void setFlag(const Ref<engine::Transform>& flag) { m_Flag = flag; }
    const Ref<ScrollView>& scrollView() const { return m_ScrollView; }
    void setScrollView(const Ref<ScrollView>& list);

    // Adding and clearing show in an open list at once, but not in the caption.
    void AddOptions(const std::vector<GDropData>& options);
    void AddOptions(const std::vector<std::string>& options);
    void AddOptions(const std::vector<Ref<engine::Sprite>>& options);
    void ClearOptions();
    /// Removing the selected option selects the one before it. An open list is left as it is.
    void RemoveAt(int index);
    void RemoveValue(std::string_view text);

    int selectIndex() const { return m_SelectIndex; }
    /// Raises both events, also for the same index, and closes the list. An index past the last option becomes the
    /// number of options, which selects none.
    void SetSelectIndex(int index);
    /// The text of the selected option; empty when there is none.
    std::string selectValue() const;
    /// Selects the first option with this text, if there is one.
    void setSelectValue(std::string_view text);
    /// Makes the caption show the selection.
    void RefreshShowValue();
    /// Opens or closes the list, as a change of the caption toggle does.
    void OnCaptionButtonClicked(bool on);

    GDropDownEvent onValueChanged;
    /// Called after `onValueChanged`.
    Delegate<void(int)> OnValueChanged;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    struct GItem;

    const GDropData* OptionAt(int index) const;
    /// -1 when no option has this text.
    int IndexOf(std::string_view text) const;
    template <class Option>
    void Append(const std::vector<Option>& options);

    void RebuildIfOpen();
    void OpenMask();
    void CloseMask();
    void CreatePointerMask();
    void OnItemRender(int index, const Ref<engine::Transform>& cell);

    Ref<engine::Toggle> m_CaptionToggle;
    Ref<engine::Text> m_CaptionText;
    Ref<engine::Image> m_CaptionImage;
    Ref<engine::Transform> m_Flag;
    Ref<ScrollView> m_ScrollView;
    int m_SelectIndex = 0;
    std::vector<GDropData> m_DropData;

    float m_defaultAngle = 0;
    std::unordered_map<engine::EntityId, std::shared_ptr<GItem>> m_Items;  ///< By the cell's transform.
    Ref<engine::RectTransform> m_PointerMask;
    Ref<engine::Transform> m_Canvas;
    ListenerToken m_ToggleListener = ListenerToken::None;
    ListenerToken m_RenderListener = ListenerToken::None;
};

}  // namespace vokri::DudoDod::UIWidgetKit
