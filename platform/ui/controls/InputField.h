#pragma once

#include "platform/ui/controls/Selectable.h"

namespace vokri::engine {

class Text;
struct Keystroke;

/// One line of editable text, shown in a left-aligned label. Editing begins with a press and ends with Enter, with
/// Escape (which restores the text) or with a press elsewhere. A text too long for the label scrolls with the caret.
class InputField : public Selectable {
public:
    static void Describe(Type<InputField>& type);

    const std::string& GetText() const { return m_text; }
    /// Raises `onValueChanged` if that is a change. The validator is not asked.
    void SetText(std::string text);
    void SetTextSilently(std::string text);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDeselected(const UiEvent& event) override;
    void OnSelectedFrame(const UiEvent& event) override;

    /// Asked about each UTF-16 unit that the user types or pastes, with the text so far and the place of insertion.
    /// What it answers is inserted, unless that is 0. Half a surrogate pair is never kept.
    Delegate<char16_t(std::u16string_view text, int index, char16_t typed)> validator;
    Event<const std::string&> onValueChanged;
    /// Whether or not the text has changed.
    Event<const std::string&> onEndEdit;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectResized() override { Show(); }

private:
    void BeginEditing();
    void EndEditing();
    void Apply(const Keystroke& stroke);
    void Insert(std::string_view typed);
    void Splice(size_t from, size_t to, std::u32string_view replacement);
    void MoveCaret(size_t place);
    void Show();
    void ShowCaret();

    std::string m_text;
    Ref<Text> m_label;
    Ref<Graphic> m_placeholder;  ///< Seen while the text is empty.

    bool m_editing = false;
    std::string m_textBeforeEdit;
    // These two count code points.
    size_t m_caret = 0;
    size_t m_firstShown = 0;
    Ref<Graphic> m_caretBar;
    float m_blinkStart = 0;
};

}  // namespace vokri::engine
