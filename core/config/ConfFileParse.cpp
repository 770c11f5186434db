#include "core/config/ConfFileParse.h"

#include <fmt/core.h>

#include "core/config/GroupedFloat.h"
#include "platform/base/Log.h"
#include "platform/base/Number.h"
#include "platform/base/Text.h"

namespace vokri {

using namespace engine;

namespace {

constexpr size_t kAbsent = std::string_view::npos;

std::optional<std::string_view> HeaderName(std::string_view line) {
    const size_t open = line.find('[');
    const size_t close = line.find(']');
    if (open == kAbsent || close == kAbsent || close < open || Contains(line, "=") || Contains(line, "[["))
        return std::nullopt;
    return Trim(line.substr(open + 1, close - open - 1));
}

std::string Unescaped(std::string line) {
    for (size_t open = line.find("[["); open != kAbsent;) {
        const size_t close = line.find("]]", open);
        if (close == kAbsent) break;
        line.erase(close, 1).erase(open, 1);
        open = line.find("[[", close - 1);
    }
    return line;
}

template <class Parser>
auto NumbersIn(std::string_view text, char separator, Parser parse) {
    std::vector<typename decltype(parse(text))::value_type> numbers;
    for (const std::string& piece : Split(text, separator))
        if (const auto number = parse(piece)) numbers.push_back(*number);
    return numbers;
}

}  // namespace

void ConfFileParse::LoadStr(std::string_view strContent) {
    const std::vector<std::string> lines = SplitLines(strContent);
    Clean();
    std::string section;
    for (const std::string& rawLine : lines) {
        if (rawLine.empty() || rawLine.starts_with('#')) continue;
        if (const auto name = HeaderName(rawLine)) {
            section = *name;
            OpenSection(section);
            continue;
        }
        const std::string unescaped = Unescaped(rawLine);
        const std::string_view line = unescaped;
        if (const size_t equals = line.find('='); equals != kAbsent)
            OpenSection(section).Add(Trim(line.substr(0, equals)), std::string(Trim(line.substr(equals + 1))));
        else
            Log::Info("conf in bad format: " + rawLine);
    }
}

void ConfFileParse::Load(ByteView bytes) {
    LoadStr(DecodeUtf8(GetBytesWithoutUTF8Bom(bytes)));
}

ByteView ConfFileParse::GetBytesWithoutUTF8Bom(ByteView bytes) {
    const bool marked = bytes.size() > kUtf8Mark.size() && AsText(bytes).starts_with(kUtf8Mark);
    return marked ? bytes.subspan(kUtf8Mark.size()) : bytes;
}

std::string ConfFileParse::GetSerialString() const {
    std::string text;
    for (const auto& [name, section] : m_mapLines) {
        text += fmt::format("[{0}]\n", name);
        for (const auto& [key, value] : section) text += fmt::format("{0}={1}\n", key, value);
    }
    return text;
}

Bytes ConfFileParse::GetSerialBytes() const {
    return ToBytes(GetSerialString());
}

bool ConfFileParse::ReadsBackUnchanged(std::string_view k, std::string_view v) {
    const std::string line = fmt::format("{0}={1}", k, v);
    return line.find_first_of("\r\n") == kAbsent && !k.starts_with('#') && k.find('=') == kAbsent && Trim(k) == k &&
           Trim(v) == v && Unescaped(line) == line && DecodeUtf8(AsBytes(line)) == line;
}

const ConfFileParse::Section* ConfFileParse::GetAllKeys(std::string_view section) const {
    for (const auto& [name, keys] : m_mapLines)
        if (name == section) return &keys;
    return nullptr;
}

std::string ConfFileParse::GetString(std::string_view section, std::string_view k, std::string_view dfValue) const {
    const std::string* value = Find(section, k);
    return value ? *value : std::string(dfValue);
}

int ConfFileParse::GetInt(std::string_view section, std::string_view k, int dfValue) const {
    return TryParse<int>(GetString(section, k)).value_or(dfValue);
}

float ConfFileParse::GetFloat(std::string_view section, std::string_view k, float dfValue) const {
    return TryParse<float>(GetString(section, k), TrailingSign::Allowed).value_or(dfValue);
}

std::vector<int> ConfFileParse::GetIntList(std::string_view section, std::string_view k, char s) const {
    return NumbersIn(GetString(section, k), s, [](std::string_view piece) { return TryParse<int>(piece); });
}

std::vector<float> ConfFileParse::GetFloatList(std::string_view section, std::string_view k, char s) const {
    return NumbersIn(GetString(section, k), s, TryParseGroupedFloat);
}

void ConfFileParse::ParesSection(std::vector<int>& listInfo, std::string_view szSection, std::string_view szKey) const {
    for (const std::string& piece : Split(GetString(szSection, szKey), '|'))
        if (!piece.empty()) listInfo.push_back(Parse<int>(piece));
}

void ConfFileParse::SetString(std::string_view section, std::string_view k, std::string_view v) {
    OpenSection(section).Set(k, std::string(v));
}

void ConfFileParse::SetInt(std::string_view section, std::string_view k, int v) {
    SetString(section, k, ToText(v));
}

void ConfFileParse::SetFloat(std::string_view section, std::string_view k, float v) {
    SetString(section, k, ToFixed(v, 3));
}

void ConfFileParse::Delete(std::string_view section, std::string_view k) {
    if (HasKey(section, k)) OpenSection(section).Remove(k);
}

void ConfFileParse::Clean() {
    m_mapLines.clear();
}

const std::string* ConfFileParse::Find(std::string_view section, std::string_view k) const {
    const Section* keys = GetAllKeys(section);
    return keys ? keys->Find(k) : nullptr;
}

ConfFileParse::Section& ConfFileParse::OpenSection(std::string_view name) {
    if (const Section* existing = GetAllKeys(name)) return const_cast<Section&>(*existing);
    return m_mapLines.emplace_back(name, Section()).second;
}

}  // namespace vokri
