#pragma once

#include "network/codec/Codecs.h"

namespace vokri {

/// Signs lobby messages: appends the MD5 digest of the message and a secret salt, as 32 upper-case hexadecimal digits.
/// Replies are not signed.
class HttpAesDecDefault final : public IAesDec {
public:
    /// The name of the setting that holds the salt, 16 lower-case letters. Its absence is logged as an error.
    static constexpr const char* kSaltSetting = "lobby_salt";

    explicit HttpAesDecDefault(int iGameID);

    /// First writes the game id into bytes 2 and 3 of `data`, if they are free. Refuses fewer than 4 bytes.
    std::optional<Bytes> Encrypt(MessageBytes data) override;
    Bytes Decrypt(Bytes data) override { return data; }
    bool IsEnc() const override { return true; }
    bool IsDec() const override { return false; }
    std::unique_ptr<IAesDec> CreateNew() const override { return std::make_unique<HttpAesDecDefault>(m_iGameId); }

private:
    void WriteGameId(MessageBytes data) const;

    int m_iGameId;
    Bytes m_strMD5Key;
};

/// Hexadecimal text, written in upper case and read in either.
class HttpDataPackDefault final : public IHttpDataPack {
public:
    std::string Pack(ByteView bytes) override;
    /// Ignores an odd last character. One that is no digit repeats the digit in its place of the byte before.
    Bytes unPack(std::string_view data) override;
    bool IsPacked(std::string_view data) const override;
};

}  // namespace vokri
