/*
 * Signs outgoing messages with a salted digest, and turns bytes into hexadecimal text and back.
 * The salt is read once, in the constructor, so a changed setting reaches only instances made
 * later. The game id is written before the digest is taken, which therefore covers it.
 */
#include "network/http/HttpCodecs.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/io/Digest.h"

namespace vokri {
using namespace engine;

HttpAesDecDefault::HttpAesDecDefault(int iGameID) : m_iGameId(iGameID) {
    for (const char16_t character : ToUtf16(Settings::Get(kSaltSetting)))
        m_strMD5Key.push_back(static_cast<uint8_t>(character));
    if (m_strMD5Key.empty())
        Log::Error(
            fmt::format("HttpAesDecDefault: without the setting \"{}\" the lobby refuses every message", kSaltSetting));
}

std::optional<Bytes> HttpAesDecDefault::Encrypt(MessageBytes data) {
    if (data.size() < 4) return std::nullopt;
    if (m_iGameId > 0) WriteGameId(data);

    Bytes message(data.begin(), data.end());
    message.insert(message.end(), m_strMD5Key.begin(), m_strMD5Key.end());
    const std::string digest = ToHex(Md5(message), HexCase::Upper);
    // Cuts the salt off again, so it is hashed but not sent. A message of 10 bytes leaves with 42.
    message.resize(data.size());
    message.insert(message.end(), digest.begin(), digest.end());
    return message;
}

void HttpAesDecDefault::WriteGameId(MessageBytes data) const {
    // If either byte is in use, the message keeps its bytes and is still signed.
    if (data[2] != 0 || data[3] != 0) return Log::Info("GetHttpMD5Packet:\u3000msg game_id error.");
    // Low byte first: the id 300 is written as 44, 1.
    data[2] = static_cast<uint8_t>(m_iGameId);
    data[3] = static_cast<uint8_t>(m_iGameId >> 8);
}

std::string HttpDataPackDefault::Pack(ByteView bytes) {
    return ToHex(bytes, HexCase::Upper);
}

Bytes HttpDataPackDefault::unPack(std::string_view data) {
    const std::u16string characters = ToUtf16(data);
    Bytes bytes(characters.size() / 2);
    int high = 0;
    int low = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Both digits outlive the round, so a bad character reuses the earlier value: "A3G5" gives
        // A3, A5.
        if (const int digit = HexDigitValue(characters[2 * i]); digit >= 0) high = digit;
        if (const int digit = HexDigitValue(characters[2 * i + 1]); digit >= 0) low = digit;
        bytes[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return bytes;
}

bool HttpDataPackDefault::IsPacked(std::string_view data) const {
    return data.size() >= 2 && std::ranges::all_of(data, [](unsigned char c) { return HexDigitValue(c) >= 0; });
}

}  // namespace vokri
