#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vokri::engine {

/// A JSON value. Objects keep their keys in insertion order. The parser and the writer stay behind this header.
class Json {
public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    Json();
    Json(std::nullptr_t);
    Json(bool value);
    Json(int value);
    Json(int64_t value);
    Json(double value);
    Json(const char* text);
    Json(std::string text);
    Json(Array items);
    Json(Object members);
    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    /// Throws `FormatError` for absurdly deep text, and for bad text with the line and column.
    static Json Parse(std::string_view text);
    static std::optional<Json> TryParse(std::string_view text);

    /// Compact text. With `asciiOnly`, other characters are escaped as UTF-16 units.
    std::string Dump(bool asciiOnly = false) const;

    bool IsNull() const;
    bool IsBool() const;
    bool IsInteger() const;
    bool IsNumber() const;  ///< Integers too.
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    // Each throws `FormatError` ("expected a number") for a value of another kind.
    bool AsBool() const;
    int64_t AsInteger() const;
    double AsNumber() const;
    const std::string& AsString() const;
    const Array& AsArray() const;
    const Object& AsObject() const;

    /// The member, or null when there is none or this is not an object.
    const Json* Find(std::string_view key) const;
    /// The same for a member that must be there. Throws `FormatError`, naming the key.
    const Json& At(std::string_view key) const;
    /// Replaces or appends a member and returns this object. A null value becomes an object first.
    Json& Set(std::string_view key, Json value);

    bool operator==(const Json&) const;

private:
    std::variant<std::nullptr_t, bool, int64_t, double, std::string, Array, Object> m_value;
};

}  // namespace vokri::engine
