#pragma once

#include "platform/base/OrderedMap.h"
#include "platform/io/Regex.h"
#include "platform/ui/controls/InputField.h"

namespace vokri::DudoDod::UIWidgetKit {

/// An input field that filters what is typed or pasted, one UTF-16 unit at a time, through regular expressions.
/// Its creation adds the patterns that refuse emoji and several blocks of symbols.
class UIInputField : public engine::InputField {
public:
    static void Describe(engine::Type<UIInputField>& type);

    /// A bad pattern throws `FormatError` only when a typed character reaches it.
    void AddPattern(std::string pattern) { patterns.push_back(std::move(pattern)); }
    void AddPatterns(std::string pattern) { AddPattern(std::move(pattern)); }
    void CleanPatterns() { patterns.clear(); }
    void ClearPatterns(std::string_view /*text*/) { CleanPatterns(); }

    /// The text with `repChar` for each half of a surrogate pair. `InputField::GetText` gives it as it is.
    std::string GetText();

    char16_t replace = 0;  ///< What a filtered character becomes; 0 drops it.
    std::string repChar = "*";
    std::string result;  ///< What `GetText` last gave.
    std::vector<std::string> patterns;

protected:
    void OnCreate() override;

private:
    char16_t Filter(char16_t typed);
    const engine::Regex& Compiled(const std::string& pattern);

    TextMap<engine::Regex> m_compiled;
};

}  // namespace vokri::DudoDod::UIWidgetKit
