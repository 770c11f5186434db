/*
 * Runs a drop-down: a caption toggle opens a list of options over the canvas, and a click on a
 * cell selects one. The toggle holds the open state, and its listener calls OpenMask or CloseMask,
 * so code that wants the list closed switches the toggle off. While open, the list and a
 * full-screen pointer mask are moved under the canvas; closing takes both back under the
 * drop-down. The list asks OnItemRender to fill its cells, and a clicked cell ends in
 * SetSelectIndex, which updates the caption, tells the listeners and closes the list.
 */
#include "uikit/scroll/GDropDown.h"

#include <algorithm>

#include "platform/base/Number.h"
#include "platform/content/Sprite.h"
#include "platform/device/Screen.h"
#include "platform/scene/World.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "uikit/scroll/ScrollView.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

/// Shows an option in one cell of the list, and selects it when the cell is clicked.
struct GDropDown::GItem {
    // The text, icon and mark are found by child name, and each may be absent.
    GItem(const Ref<GDropDown>& owner, const Ref<Transform>& cell)
        : dropDown(owner), item(cell), btn(cell->GetComponent<Button>()) {
        if (const Ref<Transform> title = cell->Find("title")) text = title->GetComponent<Text>();
        if (const Ref<Transform> icon = cell->Find("icon")) image = icon->GetComponent<Image>();
        if (const Ref<Transform> mark = cell->Find("selected")) selected = mark->Object();
        if (btn) return;
        const Ref<Transform> child = cell->Find("btn");
        // A cell without a button of its own uses the one on its "btn" child, or on itself, adding
        // it if needed. So btn is set for every cell, and OnItemRender can use it unchecked.
        btn = (child ? child : cell)->GetOrAddComponent<Button>();
    }

    void Reset(const GDropData& option, bool isSelected) {
        if (text) text->SetText(option.text());
        if (image) image->SetSprite(option.image());
        SetActive(isSelected);
    }

    void SetActive(bool on) {
        activeSelf = on;
        if (selected) selected->SetActive(on);
    }

    void OnBtnItemClicked() {
        // The cell's name has to be the index of the option it shows. It is read at the click,
        // since a cell may have been filled for another option since its listener was added.
        const std::optional<int> index = TryParse<int>(item->Name());
        // A click on the option already selected does nothing, so it also leaves the list open.
        if (activeSelf || !index || !dropDown) return;
        SetActive(true);
        dropDown->SetSelectIndex(*index);
    }

    Ref<GDropDown> dropDown;
    Ref<Transform> item;
    Ref<Button> btn;
    Ref<Text> text;
    Ref<Image> image;
    Ref<SceneObject> selected;
    // Kept here as well as in the mark, which a cell may lack.
    bool activeSelf = false;
};

void GDropData::Describe(Type<GDropData>& type) {
    type.Field("m_Text", &GDropData::m_Text).Field("m_Image", &GDropData::m_Image);
}

void GDropDown::Describe(Type<GDropDown>& type) {
    type.Base<UKBehaviour>()
        .Field("m_CaptionToggle", &GDropDown::m_CaptionToggle)
        .Field("m_CaptionText", &GDropDown::m_CaptionText)
        .Field("m_CaptionImage", &GDropDown::m_CaptionImage)
        .Field("m_Flag", &GDropDown::m_Flag)
        .Field("m_ScrollView", &GDropDown::m_ScrollView)
        .Field("m_SelectIndex", &GDropDown::m_SelectIndex)
        .Field("m_DropData", &GDropDown::m_DropData)
        .Field("onValueChanged", &GDropDown::onValueChanged)
        .Method("SetSelectIndex", &GDropDown::SetSelectIndex);
}

void GDropDown::OnCreate() {
    // Read before the first CloseMask, which turns the flag to this angle.
    if (m_Flag) m_defaultAngle = m_Flag->LocalEulerAngles().z;
    setScrollView(m_ScrollView);
    SetCaptionButton(m_CaptionToggle);
    m_CaptionToggle->SetOn(false);
    // Also calls the listeners, so they hear of the initial selection.
    SetSelectIndex(m_SelectIndex);
    CloseMask();
}

void GDropDown::OnDestroy() {
    // Comes while the list is still held, so that the list and the mask return from the canvas to
    // the drop-down.
    CloseMask();
    setScrollView(nullptr);
    SetCaptionButton(nullptr);
}

// The old listener goes first, so passing the toggle already held, as OnCreate does, still leaves
// one listener. Null only detaches.
void GDropDown::SetCaptionButton(const Ref<Toggle>& toggle) {
    if (m_CaptionToggle) m_CaptionToggle->onValueChanged.Remove(m_ToggleListener);
    m_CaptionToggle = toggle;
    if (!m_CaptionToggle) return;
    m_ToggleListener = m_CaptionToggle->onValueChanged.Add([self = Ref<GDropDown>(this)](bool on) {
        if (self) self->OnCaptionButtonClicked(on);
    });
}

void GDropDown::setScrollView(const Ref<ScrollView>& list) {
    if (m_ScrollView) m_ScrollView->onItemRender().Remove(m_RenderListener);
    m_ScrollView = list;
    if (!m_ScrollView) return;
    m_RenderListener =
        m_ScrollView->onItemRender().Add([self = Ref<GDropDown>(this)](int index, const Ref<Transform>& cell) {
            if (self) self->OnItemRender(index, cell);
        });
}

// The options

const GDropData* GDropDown::OptionAt(int index) const {
    // The pointer leads into the vector, so it holds only until the options change.
    return index >= 0 && index < std::ssize(m_DropData) ? &m_DropData[index] : nullptr;
}

// Finds the first option with that text. The -1 for no match is ignored by RemoveAt and by
// setSelectValue.
int GDropDown::IndexOf(std::string_view text) const {
    const auto found = std::ranges::find(m_DropData, text, &GDropData::text);
    return found == m_DropData.end() ? -1 : static_cast<int>(found - m_DropData.begin());
}

template <class Option>
void GDropDown::Append(const std::vector<Option>& options) {
    // Builds each option from whatever was given: another option, a string or a sprite.
    for (const Option& option : options) m_DropData.emplace_back(option);
    RebuildIfOpen();
}

void GDropDown::AddOptions(const std::vector<GDropData>& options) {
    Append(options);
}

void GDropDown::AddOptions(const std::vector<std::string>& options) {
    Append(options);
}

void GDropDown::AddOptions(const std::vector<Ref<Sprite>>& options) {
    Append(options);
}

void GDropDown::ClearOptions() {
    m_DropData.clear();
    RebuildIfOpen();
}

void GDropDown::RemoveAt(int index) {
    if (!OptionAt(index)) return;
    m_DropData.erase(m_DropData.begin() + index);
    // Removing the selected option selects the one before it; for the first, -1 is clamped to 0,
    // so its successor takes over. With 3 selected, removing 1 only shifts the index to 2.
    if (index == m_SelectIndex)
        SetSelectIndex(index - 1);
    else if (index < m_SelectIndex)
        --m_SelectIndex;  // The same option stays selected, so nobody needs to hear of it.
}

void GDropDown::RemoveValue(std::string_view text) {
    RemoveAt(IndexOf(text));
}

// The selection

void GDropDown::SetSelectIndex(int index) {
    // With no options the index becomes 0, for which OptionAt gives null, and the caption goes
    // blank.
    index = Clamp(index, 0, static_cast<int>(m_DropData.size()));
    m_SelectIndex = index;
    // The index and the caption are up to date before the listeners run, so they can read the new
    // selection. They are called even if the index is the same as before.
    RefreshShowValue();
    onValueChanged(index);
    OnValueChanged(index);
    // A listener may have destroyed the drop-down, so the toggle is touched only if it still
    // exists.
    if (!IsDestroyed()) m_CaptionToggle->SetOn(false);
}

std::string GDropDown::selectValue() const {
    const GDropData* option = OptionAt(m_SelectIndex);
    return option ? option->text() : "";
}

void GDropDown::setSelectValue(std::string_view text) {
    if (const int index = IndexOf(text); index >= 0) SetSelectIndex(index);
}

void GDropDown::RefreshShowValue() {
    const GDropData* option = OptionAt(m_SelectIndex);
    if (m_CaptionText) m_CaptionText->SetText(selectValue());
    if (m_CaptionImage) m_CaptionImage->SetSprite(option ? option->image() : nullptr);
}

// The list

void GDropDown::OnCaptionButtonClicked(bool on) {
    if (on)
        OpenMask();
    else
        CloseMask();
}

void GDropDown::RebuildIfOpen() {
    // Opening again is enough, as OpenMask gives the list its new count and reuses the mask and
    // the canvas.
    if (m_CaptionToggle->IsOn()) OpenMask();
}

void GDropDown::OpenMask() {
    if (!m_PointerMask) CreatePointerMask();
    // Looked up at the first opening and kept. A scene without a canvas throws before anything is
    // moved.
    if (!m_Canvas) {
        const Ref<Canvas> canvas = World::Get().FindFirst<Canvas>();
        if (!canvas) throw NullReferenceError("GDropDown.OpenMask => the scene has no canvas");
        m_Canvas = canvas->GetTransform();
    }

    m_PointerMask->Object()->SetActive(true);
    m_PointerMask->SetParent(m_Canvas);
    m_PointerMask->SetLocalPosition(Vector3(0));
    if (m_ScrollView) {
        m_ScrollView->GetTransform()->SetParent(m_Canvas);
        // Puts the list above the mask, so its cells get their clicks and the mask catches those
        // beside it.
        m_ScrollView->GetTransform()->SetAsLastSibling();
        m_ScrollView->Object()->SetActive(true);
        m_ScrollView->SetNumItems(static_cast<uint32_t>(m_DropData.size()));
    }
    // Counted from the resting angle and not from the present one, so opening twice does not turn
    // the flag back.
    if (m_Flag) m_Flag->SetLocalEulerAngles({0, 0, m_defaultAngle + 180});
}

// Can run when nothing is open: it sets parents, activity and angle outright, and skips whatever
// does not exist.
void GDropDown::CloseMask() {
    const auto takeBack = [this](const SceneMember& member) {
        member.GetTransform()->SetParent(GetTransform());
        member.Object()->SetActive(false);
    };
    if (m_PointerMask) takeBack(*m_PointerMask);
    if (m_ScrollView) takeBack(*m_ScrollView);
    if (m_Flag) m_Flag->SetLocalEulerAngles({0, 0, m_defaultAngle});
}

void GDropDown::CreatePointerMask() {
    // It starts as a root and keeps that scale, so that its size stays in pixels below a scaled canvas.
    m_PointerMask = RectTransform::Create("Pointer Mask");
    m_PointerMask->SetParent(GetTransform());
    m_PointerMask->Object()->SetLayer(Object()->Layer());
    // Fully transparent, but the button needs a graphic to receive clicks.
    m_PointerMask->AddComponent<Image>()->SetColor({1, 1, 1, 0});
    m_PointerMask->SetSizeDelta(Screen::Size());
    m_PointerMask->AddComponent<Button>()->onClick.Add([self = Ref<GDropDown>(this)] {
        // Goes through the toggle rather than calling CloseMask, so that the toggle does not stay
        // on with the list closed.
        if (self) self->m_CaptionToggle->SetOn(false);
    });
}

void GDropDown::OnItemRender(int index, const Ref<Transform>& cell) {
    // Each cell gets one GItem and one click listener, however often it is filled again; a second
    // listener would select twice.
    if (!m_Items.contains(cell.Id())) {
        // Drops the entries of destroyed cells whenever a new cell turns up, so the map does not
        // grow with each cell ever made.
        std::erase_if(m_Items, [](const auto& entry) { return !entry.second->item; });
        const auto item = m_Items[cell.Id()] = std::make_shared<GItem>(this, cell);
        // The listener shares ownership of the item, which therefore outlives its entry in the map
        // if need be.
        item->btn->onClick.Add([item] { item->OnBtnItemClicked(); });
    }
    // An index without an option leaves the cell as it was.
    if (const GDropData* option = OptionAt(index)) m_Items.at(cell.Id())->Reset(*option, index == m_SelectIndex);
}

}  // namespace vokri::DudoDod::UIWidgetKit
