#pragma once

#include "platform/ui/controls/Selectable.h"

namespace vokri::engine {

class Text;
class Toggle;

/// Shows one of a list of texts, and lets the user choose another from a list that opens above everything else.
///
/// The open list is a copy of an inactive template, placed beside it and named "Dropdown List". The template holds one
/// item: a toggle with a text "Item Label" below it. The item's parent is the list's content, and gets a copy named
/// "Item <index>: <text>" for each option.
class Dropdown : public Selectable {
public:
    static void Describe(Type<Dropdown>& type);

    const std::vector<std::string>& Options() const { return m_options; }
    /// Closes the list and brings the value into range, without an event.
    void SetOptions(std::vector<std::string> options);

    /// The index of the chosen option; 0 when there is none.
    int Value() const { return m_value; }
    /// Limits it to the options, and raises `onValueChanged` if that is a change.
    void SetValue(int value);
    void SetValueSilently(int value);

    bool IsOpen() const { return static_cast<bool>(m_list); }
    /// Logs an error when the template or the canvas is missing.
    void Open();
    void Close();

    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit(const UiEvent& event) override;
    void OnCancel(const UiEvent&) override { Close(); }

    /// When the user chose, the list is still open during this event.
    Event<int> onValueChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FillList();
    void AddItem(const Ref<Toggle>& model, int index);
    void AddBlocker(const Ref<Transform>& canvas);

    std::vector<std::string> m_options;
    int m_value = 0;
    Ref<Text> m_caption;
    Ref<RectTransform> m_template;

    Ref<RectTransform> m_list;
    Ref<RectTransform> m_blocker;  ///< Covers the screen behind the list, and closes it when clicked.
};

}  // namespace vokri::engine
