#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace vokri::engine {

struct Enumerator {
    int value;
    std::string_view name;
};

namespace detail {

inline constexpr int kFirstSpelled = -1;

/// The compiler spells the values out in this function's own name.
template <auto... Values>
const char* SpellValues() {
    return __PRETTY_FUNCTION__;
}

template <class E, int... Offsets>
const char* SpellEnumeration(std::integer_sequence<int, Offsets...>) {
    return SpellValues<static_cast<E>(kFirstSpelled + Offsets)...>();
}

std::span<const Enumerator> ReadSpelling(std::string_view spelling);
std::string NameAmong(std::span<const Enumerator> enumerators, int value);

}  // namespace detail

/// The enumerators of `E` that lie between -1 and 62, in ascending order.
template <class E>
std::span<const Enumerator> EnumeratorsOf() {
    static const auto all = detail::ReadSpelling(detail::SpellEnumeration<E>(std::make_integer_sequence<int, 64>()));
    return all;
}

/// As it is spelled in the code; the number, for a value that `EnumeratorsOf` does not know.
template <class E>
requires std::is_enum_v<E> std::string EnumName(E value) {
    return detail::NameAmong(EnumeratorsOf<E>(), static_cast<int>(value));
}

}  // namespace vokri::engine
