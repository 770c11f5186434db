/*
 * Edits one line of text from keystrokes and shows the stretch of it that fits the label. While
 * the field is selected, OnSelectedFrame hands keystrokes to Apply, which moves the caret, ends
 * the edit or changes the text through Splice and SetText. A caret move or a changed text ends in
 * MoveCaret, which limits the caret to the text and calls Show. The text is stored as UTF-8, the
 * caret counts code points and the validator works on UTF-16, so Insert converts between them.
 */
#include "platform/ui/controls/InputField.h"

#include "platform/base/Text.h"
#include "platform/device/Input.h"
#include "platform/scene/Time.h"
#include "platform/ui/canvas/RectUtility.h"
#include "platform/ui/graphics/Text.h"

namespace vokri::engine {
namespace {

constexpr float kCaretWidth = 2;
constexpr float kBlinkSeconds = 1;

constexpr bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}

constexpr bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

std::u16string WithoutHalfPairs(std::u16string_view units) {
    std::u16string whole;
    for (size_t i = 0; i < units.size(); ++i) {
        // A pair is kept whole, and i++ skips its second half; a lone half matches neither branch
        // and is dropped.
        if (IsHighSurrogate(units[i]) && i + 1 < units.size() && IsLowSurrogate(units[i + 1]))
            whole += units.substr(i++, 2);
        else if (!IsHighSurrogate(units[i]) && !IsLowSurrogate(units[i]))
            whole += units[i];
    }
    return whole;
}

/// The first caret place below `end` that lies at or right of `x`, else `end`.
size_t FirstPlaceFrom(const Text& label, float x, size_t end) {
    // A binary search, which relies on the caret places running from left to right.
    size_t first = 0;
    while (first < end) {
        const size_t middle = (first + end) / 2;
        if (label.CaretRect(middle).x < x)
            first = middle + 1;
        else
            end = middle;
    }
    return first;
}

size_t NearestPlace(const Text& label, float x) {
    const size_t right = FirstPlaceFrom(label, x, ToUtf32(label.GetText()).size());
    // With places at 10 and 20, an x of 13 gives the left one; a tie goes to the right one.
    return right > 0 && x - label.CaretRect(right - 1).x < label.CaretRect(right).x - x ? right - 1 : right;
}

}  // namespace

void InputField::Describe(Type<InputField>& type) {
    type.Base<Selectable>()
        .Field("text", &InputField::m_text)
        .Field("label", &InputField::m_label)
        .Field("placeholder", &InputField::m_placeholder)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit);
}

void InputField::SetText(std::string text) {
    if (text == m_text) return;
    SetTextSilently(text);
    // Listeners get this copy, which stays intact if one of them sets the text again.
    onValueChanged(text);
}

void InputField::SetTextSilently(std::string text) {
    m_text = std::move(text);
    MoveCaret(m_caret);
}

void InputField::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (!Accepts(event)) return;
    // The press that selects the field leaves the caret at the end, ready to append.
    if (!m_editing) return BeginEditing();
    if (!m_label) return;
    // The label holds the text only from m_firstShown on, so a place in it is shifted by that
    // much.
    if (const auto point = RectUtility::ScreenToLocal(*m_label->GetRectTransform(), event.position, event.pressCamera))
        MoveCaret(m_firstShown + NearestPlace(*m_label, point->x));
}

void InputField::OnDeselected(const UiEvent&) {
    EndEditing();
}

void InputField::OnSelectedFrame(const UiEvent&) {
    if (!IsInteractable()) EndEditing();
    // A keystroke or a listener may end the edit midway; the strokes after that are dropped.
    for (const Keystroke& stroke : Input::Keystrokes())
        if (m_editing) Apply(stroke);
    if (m_editing && m_caretBar) {
        const bool lit = Repeat(Time::Real() - m_blinkStart, kBlinkSeconds) < kBlinkSeconds / 2;
        m_caretBar->SetTint(lit ? kWhite : kClear);
    }
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    EndEditing();
}

void InputField::BeginEditing() {
    m_editing = true;
    m_textBeforeEdit = m_text;
    Input::SetKeyboardVisible(true);
    MoveCaret(std::string::npos);
}

void InputField::EndEditing() {
    // Enter may end the edit before a deselection does, so a second call must do nothing and
    // onEndEdit is raised once for each edit. Clearing the flag first also keeps MoveCaret below
    // from making a new caret bar.
    if (!std::exchange(m_editing, false)) return;
    Input::SetKeyboardVisible(false);
    if (m_caretBar) Destroy(std::exchange(m_caretBar, nullptr)->Object());
    MoveCaret(0);
    onEndEdit(std::string(m_text));
}

void InputField::Apply(const Keystroke& stroke) {
    const size_t before = m_caret > 0 ? m_caret - 1 : 0;
    switch (stroke.key) {
        case Key::None: return Insert(stroke.text);
        case Key::Backspace: return Splice(before, m_caret, {});
        // At the end of the text this removes nothing, since replace cuts the count to what is
        // left.
        case Key::Delete: return Splice(m_caret, m_caret + 1, {});
        case Key::Left: return MoveCaret(before);
        case Key::Right: return MoveCaret(m_caret + 1);
        case Key::Up:
        case Key::Home: return MoveCaret(0);
        case Key::Down:
        case Key::End: return MoveCaret(std::string::npos);
        case Key::Escape: SetText(m_textBeforeEdit); [[fallthrough]];
        case Key::Enter:
        case Key::Tab: return EndEditing();
    }
}

void InputField::Insert(std::string_view typed) {
    std::u16string draft = ToUtf16(m_text);
    // The caret in UTF-16 units: after one letter and one surrogate pair, caret 2 becomes 3.
    const size_t start = Utf16Length(ToUtf8(ToUtf32(m_text).substr(0, m_caret)));
    size_t end = start;
    for (const char16_t unit : ToUtf16(typed)) {
        // Pasted text may bring line ends and tabs.
        if (unit < u' ') continue;
        if (const char16_t accepted = validator ? validator(draft, static_cast<int>(end), unit) : unit)
            draft.insert(end++, 1, accepted);
    }
    Splice(m_caret, m_caret, ToUtf32(ToUtf8(WithoutHalfPairs(draft.substr(start, end - start)))));
}

void InputField::Splice(size_t from, size_t to, std::u32string_view replacement) {
    std::u32string characters = ToUtf32(m_text);
    characters.replace(from, to - from, replacement);
    // Must come before SetText, which limits this caret to the new text and draws it.
    m_caret = from + replacement.size();
    SetText(ToUtf8(characters));
}

void InputField::MoveCaret(size_t place) {
    m_caret = std::min(place, ToUtf32(m_text).size());
    m_blinkStart = Time::Real();
    Show();
}

void InputField::Show() {
    if (m_placeholder) m_placeholder->SetEnabled(m_text.empty());
    if (!m_label) return;
    Text& label = *m_label;
    label.SetWrap(false);
    label.SetRichText(false);
    label.SetText(m_text);

    // Measured on the whole text: keep the caret in view, and scroll no further than the end needs.
    const std::u32string characters = ToUtf32(m_text);
    const size_t length = characters.size();
    const float width = label.GetRectTransform()->Size().x;
    const auto firstThatShows = [&](size_t place) {
        return FirstPlaceFrom(label, label.CaretRect(place).x - width, place);
    };
    // With characters 10 wide, a label of 100, 30 characters and the caret at 25, the first place
    // shown must lie from 15 to 20. A field scrolled to 0 therefore moves to 15, and one scrolled
    // to 18 stays.
    m_firstShown = Clamp(m_firstShown, firstThatShows(m_caret), std::min(m_caret, firstThatShows(length)));
    const size_t beyond = FirstPlaceFrom(label, label.CaretRect(m_firstShown).x + width, length + 1);
    // The last place short of the right edge, but never one before the caret.
    const size_t end = std::max(beyond, m_caret + 1) - 1;

    label.SetText(ToUtf8(characters.substr(m_firstShown, end - m_firstShown)));
    if (m_editing) ShowCaret();
}

void InputField::ShowCaret() {
    const Ref<RectTransform> label = m_label->GetRectTransform();
    if (!m_caretBar) {
        m_caretBar = RectTransform::Create("Caret", label)->AddComponent<MaskableGraphic>();
        // Otherwise the bar would catch presses meant for the field.
        m_caretBar->SetRaycastTarget(false);
    }
    m_caretBar->SetColor(m_label->GetColor());

    // Show has just cut the label's text to the visible stretch, so the caret is counted from
    // m_firstShown.
    const Rect place = m_label->CaretRect(m_caret - m_firstShown);
    RectTransform& bar = *m_caretBar->GetRectTransform();
    bar.SetSizeDelta({kCaretWidth, place.height});
    bar.SetLocalPosition({place.Center(), 0});
}

}  // namespace vokri::engine
