#include "platform/io/Json.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/base/Errors.h"

namespace vokri::engine {
namespace {

using Tree = nlohmann::ordered_json;

/// Copying, comparing and destroying a value all recurse, so outside text must not choose the depth.
constexpr int kMaxDepth = 256;

Json FromTree(Tree& tree) {
    if (tree.is_boolean()) return tree.get<bool>();
    if (tree.is_string()) return std::move(tree.get_ref<std::string&>());
    if (tree.is_number()) {
        const bool tooLarge = tree.is_number_unsigned() && tree.get<uint64_t>() > std::numeric_limits<int64_t>::max();
        return tree.is_number_float() || tooLarge ? Json(tree.get<double>()) : Json(tree.get<int64_t>());
    }
    if (tree.is_array()) {
        Json::Array items;
        items.reserve(tree.size());
        for (Tree& item : tree) items.push_back(FromTree(item));
        return items;
    }
    if (tree.is_object()) {
        Json::Object members;
        members.reserve(tree.size());
        for (auto& [key, value] : tree.get_ref<Tree::object_t&>()) members.emplace_back(key, FromTree(value));
        return members;
    }
    return nullptr;
}

Tree ToTree(const Json& json) {
    if (json.IsBool()) return json.AsBool();
    if (json.IsInteger()) return json.AsInteger();
    if (json.IsNumber()) return json.AsNumber();
    if (json.IsString()) return json.AsString();
    Tree tree;
    if (json.IsArray()) {
        tree = Tree::array();
        for (const Json& item : json.AsArray()) tree.push_back(ToTree(item));
    } else if (json.IsObject()) {
        tree = Tree::object();
        for (const auto& [key, value] : json.AsObject()) tree[key] = ToTree(value);
    }
    return tree;
}

/// Runs before the parser, whose ordered objects copy their members, recursively, as they grow.
bool IsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') inString = !inString;
        if (inString) {
            i += c == '\\';
            continue;
        }
        depth += (c == '[' || c == '{') - (c == ']' || c == '}');
        if (depth > kMaxDepth) return true;
    }
    return false;
}

template <class T, class Variant>
const T& Expect(const Variant& value, const char* complaint) {
    if (const T* held = std::get_if<T>(&value)) return *held;
    throw FormatError(complaint);
}

/// Rewrites the short escapes of control characters, such as that of a line feed, as numeric ones.
std::string WithNumericEscapes(std::string_view json) {
    constexpr std::string_view kShort = "bfnrt";
    constexpr std::string_view kNumeric[] = {"u0008", "u000c", "u000a", "u000d", "u0009"};
    std::string result;
    bool isEscaped = false;
    for (const char c : json) {
        if (const size_t index = isEscaped ? kShort.find(c) : kShort.npos; index != kShort.npos)
            result += kNumeric[index];
        else
            result += c;
        isEscaped = !isEscaped && c == '\\';
    }
    return result;
}

}  // namespace

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(bool value) : m_value(value) {}
Json::Json(int value) : m_value(int64_t{value}) {}
Json::Json(int64_t value) : m_value(value) {}
Json::Json(double value) : m_value(value) {}
Json::Json(const char* text) : m_value(std::string(text)) {}
Json::Json(std::string text) : m_value(std::move(text)) {}
Json::Json(Array items) : m_value(std::move(items)) {}
Json::Json(Object members) : m_value(std::move(members)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(const Json&) = default;
Json& Json::operator=(Json&&) noexcept = default;
Json::~Json() = default;

Json Json::Parse(std::string_view text) {
    if (IsTooDeep(text)) throw FormatError("the JSON text is nested too deeply");
    try {
        Tree tree = Tree::parse(text);
        return FromTree(tree);
    } catch (const Tree::exception& error) {
        const std::string_view message = error.what();  // "[the library's own code] what is wrong"
        throw FormatError(std::string(message.substr(message.find("] ") + 2)));
    }
}

std::optional<Json> Json::TryParse(std::string_view text) {
    try {
        return Parse(text);
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

std::string Json::Dump(bool asciiOnly) const {
    const std::string text = ToTree(*this).dump(-1, ' ', asciiOnly, Tree::error_handler_t::replace);
    return asciiOnly ? WithNumericEscapes(text) : text;
}

bool Json::IsNull() const {
    return std::holds_alternative<std::nullptr_t>(m_value);
}
bool Json::IsBool() const {
    return std::holds_alternative<bool>(m_value);
}
bool Json::IsInteger() const {
    return std::holds_alternative<int64_t>(m_value);
}
bool Json::IsNumber() const {
    return IsInteger() || std::holds_alternative<double>(m_value);
}
bool Json::IsString() const {
    return std::holds_alternative<std::string>(m_value);
}
bool Json::IsArray() const {
    return std::holds_alternative<Array>(m_value);
}
bool Json::IsObject() const {
    return std::holds_alternative<Object>(m_value);
}

bool Json::AsBool() const {
    return Expect<bool>(m_value, "expected true or false");
}
int64_t Json::AsInteger() const {
    return Expect<int64_t>(m_value, "expected an integer");
}
double Json::AsNumber() const {
    return IsInteger() ? static_cast<double>(AsInteger()) : Expect<double>(m_value, "expected a number");
}
const std::string& Json::AsString() const {
    return Expect<std::string>(m_value, "expected a text");
}
const Json::Array& Json::AsArray() const {
    return Expect<Array>(m_value, "expected an array");
}
const Json::Object& Json::AsObject() const {
    return Expect<Object>(m_value, "expected an object");
}

const Json* Json::Find(std::string_view key) const {
    if (!IsObject()) return nullptr;
    for (const auto& [name, value] : AsObject())
        if (name == key) return &value;
    return nullptr;
}

const Json& Json::At(std::string_view key) const {
    if (const Json* member = Find(key)) return *member;
    throw FormatError("expected an object with \"" + std::string(key) + "\"");
}

Json& Json::Set(std::string_view key, Json value) {
    if (IsNull()) m_value = Object();
    Object& members = const_cast<Object&>(AsObject());
    if (const auto member = std::ranges::find(members, key, &Object::value_type::first); member != members.end())
        member->second = std::move(value);
    else
        members.emplace_back(key, std::move(value));
    return *this;
}

bool Json::operator==(const Json&) const = default;

}  // namespace vokri::engine
