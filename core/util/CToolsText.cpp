#include <stdexcept>

#include "core/util/CTools.h"
#include "platform/base/Text.h"
#include "platform/io/Digest.h"

namespace vokri::CTools {

using namespace engine;

namespace {

bool IsWide(char16_t unit) {
    return unit > 0xFF;
}

bool IsHanzi(char16_t unit) {
    return unit >= 0x4E00 && unit <= 0x9FA5;
}

bool IsLetter(char16_t unit) {
    return (unit >= 'A' && unit <= 'Z') || (unit >= 'a' && unit <= 'z');
}

}  // namespace

std::string Md5Hash(std::string_view strInput) {
    return ToHex(Md5(AsBytes(strInput)));
}

bool IsHaveChinese(std::string_view str) {
    return std::ranges::any_of(ToUtf16(str), IsWide);
}

bool IsChineseFront2(std::string_view str) {
    const std::u16string units = ToUtf16(str);
    return units.size() >= 2 && IsWide(units[0]) && IsWide(units[1]);
}

bool isChinese(std::string_view strName) {
    return std::ranges::all_of(ToUtf16(strName), IsHanzi);
}

bool IsHaveSpecial(std::string_view str) {
    return !std::ranges::all_of(ToUtf16(str), [](char16_t c) { return IsLetter(c) || IsDigit(c) || IsHanzi(c); });
}

bool HaveSpecialChars(std::string_view str) {
    return IsHaveSpecial(str);
}

bool IsLettersAndNumbers(std::string_view str) {
    return std::ranges::any_of(str, IsLetter) && std::ranges::any_of(str, IsDigit);
}

int StrLenChiniese(std::string_view str) {
    const std::u16string units = ToUtf16(str);
    return static_cast<int>(std::ssize(units) + std::ranges::count_if(units, IsHanzi));
}

std::string StrReplace(std::string_view str, std::string_view oldChar, std::string_view newChar) {
    if (oldChar.empty()) throw std::invalid_argument("CTools.StrReplace: nothing to look for");
    return Replace(str, oldChar, newChar);
}

bool StrContains(std::string_view str, std::string_view value) {
    return Contains(str, value);
}

bool StrStartsWith(std::string_view str, std::string_view value) {
    return str.starts_with(value);
}

bool StrEndsWith(std::string_view str, std::string_view value) {
    return str.ends_with(value);
}

std::vector<std::string> splitString(std::string_view s, std::string_view charsStr) {
    const std::u32string characters = ToUtf32(s);
    const std::u32string separators = ToUtf32(charsStr);
    std::vector<std::string> pieces;
    for (size_t start = 0, end; start < characters.size(); start = end + 1) {
        end = std::min(characters.find_first_of(separators, start), characters.size());
        const std::string piece = ToUtf8(characters.substr(start, end - start));
        if (const std::string_view trimmed = Trim(piece); !trimmed.empty()) pieces.emplace_back(trimmed);
    }
    return pieces;
}

std::string FormatStr(std::string_view format, const std::vector<FormatArg>& args) {
    return Replace(FormatComposite(format, args), "\\n", "\n");
}

std::string FormatStrArr(std::string_view format, const std::vector<FormatArg>& args) {
    return FormatStr(format, args);
}

Regex CreateRegex(std::string_view str) {
    return Regex(str);
}

bool RegexIsMatch(const Regex& regex, std::string_view str) {
    return regex.IsMatch(ToUtf16(str));
}

bool RegexIsMatch2(std::string_view restr, std::string_view str) {
    return RegexIsMatch(Regex(restr), str);
}

std::string RegexReplace(const Regex& regex, std::string_view str, std::string_view replaceStr) {
    return regex.Substitute(str, replaceStr);
}

std::array<std::string, 2> RegexReplaceMult(const std::vector<Regex>& regexs, std::string_view str,
                                            std::string_view replaceStr) {
    std::string text(str);
    bool changed = false;
    for (const Regex& regex : regexs) {
        std::string replaced = RegexReplace(regex, text, replaceStr);
        changed |= replaced != text;
        text = std::move(replaced);
    }
    return {text, changed ? "1" : ""};
}

}  // namespace vokri::CTools
