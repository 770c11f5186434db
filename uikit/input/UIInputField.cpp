/*
 * Masks unwanted characters in two places: as they are typed, through a list of patterns, and
 * again when the text is read. Creation installs a validator that hands each typed unit to the
 * filter, which tries the patterns in order. Compiled patterns are kept under their own text, so
 * the list can change without any upkeep of that cache.
 */
#include "uikit/input/UIInputField.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

namespace {

// The three ranges from U+1F30 are Greek letters. Emoji, which have five digits, fall to the first pattern.
constexpr std::string_view kDefaultPatterns[] = {
    R"(\p{Cs})",          R"([\u2702-\u27B0])", R"([\u1F60-\u1F64])", R"([\u1F68-\u1F6C])",
    R"([\u1F30-\u1F70])", R"([\u2600-\u27ff])", R"([\u2300-\u23ff])", R"([\u2500-\u25ff])",
    R"([\u2100-\u21ff])", R"([\u2b00-\u2bff])", R"([\u2d06])",        R"([\u3030])",
};

}  // namespace

void UIInputField::Describe(Type<UIInputField>& type) {
    type.Base<InputField>()
        .Field("replace", &UIInputField::replace)
        .Field("repChar", &UIInputField::repChar)
        .Field("patterns", &UIInputField::patterns);
}

void UIInputField::OnCreate() {
    InputField::OnCreate();
    // These are appended, so patterns already in the list stay and are tried first.
    for (const std::string_view pattern : kDefaultPatterns) patterns.emplace_back(pattern);
    validator = [self = Ref<UIInputField>(this)](std::u16string_view, int, char16_t typed) {
        return self->Filter(typed);
    };
}

std::string UIInputField::GetText() {
    // Built on the first call and never freed, so no destructor runs at exit.
    static const Regex& surrogate = *new Regex(kDefaultPatterns[0]);
    return result = surrogate.Replace(InputField::GetText(), repChar);
}

char16_t UIInputField::Filter(char16_t typed) {
    for (const std::string& pattern : patterns)
        if (Compiled(pattern).IsMatch({&typed, 1})) return replace;
    return typed;
}

const Regex& UIInputField::Compiled(const std::string& pattern) {
    // The first argument is the key, the second the source to compile, which happens only for a
    // new key.
    return m_compiled.try_emplace(pattern, pattern).first->second;
}

}  // namespace vokri::DudoDod::UIWidgetKit
