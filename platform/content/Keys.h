#pragma once

#include <string_view>

#include "platform/base/Bytes.h"

// The keys that the app and the tool that builds its content have in common. Any thread may call these.

namespace vokri::engine {

/// A key that the settings hold as hexadecimal digits.
struct KeySetting {
    std::string_view name;
    size_t size;

    /// Throws `ContentError`, naming the setting, when it is absent or not of that size.
    Bytes Read() const;
};

inline constexpr KeySetting kBundleKey{"bundle_key", 56};
inline constexpr KeySetting kCodeKey{"code_key", 56};
inline constexpr KeySetting kCodePublicKey{"code_public_key", 32};

// How far apart the scrambled bytes are.
inline constexpr size_t kBundleScrambleGap = 20;
inline constexpr size_t kCodeScrambleGap = 1;

/// XORs every `gap`-th byte, from the first on, with the bytes of `key` in a cycle. It is its own inverse.
/// This only deters casual reading; it is no cipher.
void Scramble(std::span<uint8_t> bytes, ByteView key, size_t gap);

}  // namespace vokri::engine
