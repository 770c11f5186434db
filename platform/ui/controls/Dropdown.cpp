/*
 * Builds a drop-down's list when it opens and throws it away when it closes. A click or a submit
 * leads to Open, which copies the template, fills the copy with one toggle per option, moves it
 * inside the root canvas and lays a full-screen blocker beneath it. Choosing an item sets the
 * value and then closes the list. SetValue and SetOptions both go through SetValueSilently, which
 * keeps the value in range and the caption in step.
 */
#include "platform/ui/controls/Dropdown.h"

#include <fmt/core.h>

#include "platform/base/Log.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectUtility.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ScrollMath.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/graphics/Text.h"

namespace vokri::engine {
namespace {

constexpr int kListOrder = 30000;

void DrawAt(RectTransform& rect, int sortingOrder) {
    const Ref<Canvas> canvas = rect.GetOrAddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
}

/// Changes the height and leaves the top edge where it is.
void GrowDownwards(RectTransform& rect, float amount) {
    rect.SetOffsetMin(rect.OffsetMin() - Vector2(0, amount));
}

// Finds how far the area would have to move to cover the rectangle, and moves the rectangle the
// opposite way. With an area from -300 to 300 in height and a list from -340 to -200, the offset
// is -40 and the list goes up by 40.
void KeepInside(RectTransform& rect, const RectTransform& area) {
    // The reverse of scrolling: here it is the area that has to cover the rectangle.
    const Vector2 offset = OffsetIntoView(ViewBounds(area.GetRect()), RectUtility::BoundsIn(area, rect), {}, 0);
    rect.SetPosition(rect.Position() - area.TransformVector({offset, 0}));
}

}  // namespace

void Dropdown::Describe(Type<Dropdown>& type) {
    type.Base<Selectable>()
        .Field("options", &Dropdown::m_options)
        .Field("value", &Dropdown::m_value)
        .Field("caption", &Dropdown::m_caption)
        .Field("template", &Dropdown::m_template)
        .Field("onValueChanged", &Dropdown::onValueChanged);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    // The items of an open list hold indices into the old options, so it must go first.
    Close();
    m_options = std::move(options);
    SetValueSilently(m_value);
}

void Dropdown::SetValue(int value) {
    const int before = m_value;
    SetValueSilently(value);
    // Compares after limiting: with three options and the value at 2, SetValue(9) raises nothing.
    if (m_value != before) onValueChanged(m_value);
}

void Dropdown::SetValueSilently(int value) {
    m_value = m_options.empty() ? 0 : Clamp(value, 0, static_cast<int>(m_options.size()) - 1);
    if (m_caption) m_caption->SetText(m_options.empty() ? "" : m_options[m_value]);
}

void Dropdown::Open() {
    if (IsOpen() || !IsActive()) return;
    const Ref<Canvas> canvas = Canvas::Above(GetTransform());
    // The template is inactive, hence Inactive::Include. A toggle on the template itself is
    // refused, because FillList resizes the toggle's parent and then destroys the toggle.
    const Ref<Toggle> model = m_template ? m_template->GetComponentInChildren<Toggle>(Inactive::Include) : nullptr;
    if (!canvas || !model || model->Object() == m_template->Object())
        return Log::Error(fmt::format("{}: a drop-down needs a canvas, and a template with a toggle below it", Name()));

    m_list = Instantiate(m_template->Object(), m_template->Parent())->GetComponent<RectTransform>();
    m_list->Object()->SetName("Dropdown List");
    DrawAt(*m_list, kListOrder);
    FillList();
    const Ref<RectTransform> screen = canvas->Root()->GetComponent<RectTransform>();
    // Has to follow FillList, which gives the list its final height.
    KeepInside(*m_list, *screen);
    AddBlocker(screen);
    m_list->Object()->SetActive(true);
}

void Dropdown::Close() {
    for (const Ref<RectTransform>& part : {std::exchange(m_list, nullptr), std::exchange(m_blocker, nullptr)}) {
        if (!part) continue;
        // It lingers until the end of the frame, and must not be taken for a list that opens before then.
        part->Object()->SetName("Closed");
        part->Object()->SetActive(false);
        Destroy(part->Object());
    }
}

void Dropdown::OnPointerClick(const PointerEvent& event) {
    if (Accepts(event)) Open();
}

void Dropdown::OnSubmit(const UiEvent&) {
    if (IsOperable()) Open();
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    SetValueSilently(m_value);
}

void Dropdown::OnDisable() {
    // The blocker hangs under the root canvas, so it would otherwise stay and cover the screen
    // after the drop-down is disabled.
    Close();
    Selectable::OnDisable();
}

void Dropdown::FillList() {
    const Ref<Toggle> model = m_list->GetComponentInChildren<Toggle>(Inactive::Include);
    RectTransform& item = *model->GetRectTransform();
    RectTransform& content = *item.Parent().Cast<RectTransform>();
    const int count = static_cast<int>(m_options.size());

    // The template shows one item, with whatever margins its content leaves around it.
    const float itemHeight = item.Size().y;
    // Pins the item to the top at its present inset before the content grows, so that the growth
    // neither moves nor stretches it.
    item.DockTo(Edge::Top, content.GetRect().YMax() - item.RectInParent().YMax(), itemHeight);
    GrowDownwards(content, itemHeight * (count - 1));
    // Three options of height 20 make the content 40 taller. If it is then 68 high in a list of
    // 150, the list's bottom edge rises by 82; a list shorter than its content keeps its height.
    if (const float unused = m_list->Size().y - content.Size().y; unused > 0) GrowDownwards(*m_list, -unused);

    for (int index = 0; index < count; ++index) AddItem(model, index);
    // Deferred destruction would leave the model among the items when Open activates the list.
    DestroyImmediate(model->Object());
}

void Dropdown::AddItem(const Ref<Toggle>& model, int index) {
    const Ref<SceneObject> item = Instantiate(model->Object(), model->GetTransform()->Parent());
    item->SetName(fmt::format("Item {}: {}", index, m_options[index]));
    item->SetActive(true);

    RectTransform& rect = *item->GetComponent<RectTransform>();
    rect.SetAnchoredPosition(rect.AnchoredPosition() - Vector2(0, rect.Size().y * index));
    for (const Ref<Text>& text : item->GetComponentsInChildren<Text>(Inactive::Include))
        if (text->Name() == "Item Label") text->SetText(m_options[index]);

    const Ref<Toggle> toggle = item->GetComponent<Toggle>();
    toggle->SetOnSilently(index == m_value);
    // The flag is ignored, so clicking the item already chosen closes the list too, without an
    // event. The second test of self is there because listeners run inside SetValue and may
    // destroy the drop-down.
    toggle->onValueChanged.Add([self = Ref(this), index](bool) {
        if (self) self->SetValue(index);
        if (self) self->Close();
    });
}

void Dropdown::AddBlocker(const Ref<Transform>& canvas) {
    m_blocker = RectTransform::Create("Dropdown Blocker", canvas);
    m_blocker->FillParent();
    DrawAt(*m_blocker, kListOrder - 1);
    m_blocker->AddComponent<Graphic>()->SetColor(kClear);
    m_blocker->AddComponent<Button>()->onClick.Add([self = Ref(this)] {
        if (self) self->Close();
    });
}

}  // namespace vokri::engine
