/*
 * Decodes fixed-length keys from hexadecimal settings, and masks bytes in place with a repeating
 * key.
 */
#include "platform/content/Keys.h"

#include <fmt/core.h>

#include "platform/base/Errors.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"

namespace vokri::engine {

Bytes KeySetting::Read() const {
    const std::optional<Bytes> key = FromHex(Settings::Require(name));
    if (!key || key->size() != size)
        throw ContentError(fmt::format("The setting \"{}\" must be {} hexadecimal digits", name, size * 2));
    return *key;
}

void Scramble(std::span<uint8_t> bytes, ByteView key, size_t gap) {
    // `k` moves once per changed byte: with a gap of 20, bytes 0, 20 and 40 meet key bytes 0, 1
    // and 2.
    for (size_t at = 0, k = 0; at < bytes.size(); at += gap) {
        bytes[at] ^= key[k];
        if (++k == key.size()) k = 0;
    }
}

}  // namespace vokri::engine
