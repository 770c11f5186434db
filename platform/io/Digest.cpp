#include "platform/io/Digest.h"

#include <libdeflate.h>
#include <openssl/evp.h>

#include <memory>

#include "platform/io/File.h"

namespace vokri::engine {
namespace {

/// One OpenSSL digest in progress.
template <size_t Size>
class Hasher {
public:
    explicit Hasher(const EVP_MD* algorithm) {
        if (!m_context || !EVP_DigestInit_ex(m_context.get(), algorithm, nullptr))
            throw std::runtime_error("the digest is not available");
    }

    Hasher& Add(ByteView bytes) {
        EVP_DigestUpdate(m_context.get(), bytes.data(), bytes.size());
        return *this;
    }

    std::array<uint8_t, Size> Finish() {
        std::array<uint8_t, Size> digest{};
        EVP_DigestFinal_ex(m_context.get(), digest.data(), nullptr);
        return digest;
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> m_context{EVP_MD_CTX_new(), EVP_MD_CTX_free};
};

template <class Consume>
bool ForEachChunk(const std::string& path, Consume consume) {
    try {
        FileStream file(path, FileStream::Mode::Read);
        uint8_t chunk[64 * 1024];  // small enough to stay in the processor's cache between the read and the sum
        size_t count = 0;
        do {
            count = file.Read(chunk);
            consume(ByteView(chunk, count));
        } while (count == sizeof chunk);
        return true;
    } catch (const IoError&) {
        return false;
    }
}

}  // namespace

std::array<uint8_t, 16> Md5(ByteView bytes) {
    return Hasher<16>(EVP_md5()).Add(bytes).Finish();
}

std::array<uint8_t, 32> Sha256(ByteView bytes) {
    return Hasher<32>(EVP_sha256()).Add(bytes).Finish();
}

uint32_t Crc32(ByteView bytes, uint32_t crc) {
    // libdeflate takes a null pointer as a request to start again.
    return bytes.empty() ? crc : libdeflate_crc32(crc, bytes.data(), bytes.size());
}

std::optional<std::array<uint8_t, 16>> Md5OfFile(const std::string& path) {
    Hasher<16> hasher(EVP_md5());
    if (!ForEachChunk(path, [&](ByteView chunk) { hasher.Add(chunk); })) return std::nullopt;
    return hasher.Finish();
}

std::optional<uint32_t> Crc32OfFile(const std::string& path) {
    uint32_t crc = 0;
    if (!ForEachChunk(path, [&](ByteView chunk) { crc = Crc32(chunk, crc); })) return std::nullopt;
    return crc;
}

}  // namespace vokri::engine
