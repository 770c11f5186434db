#include "platform/io/Digest.h"

#include <libdeflate.h>
#include <openssl/evp.h>

#include "platform/io/File.h"

namespace vokri::engine {
namespace {

/// One OpenSSL digest in progress.
template <size_t Size>
std::array<uint8_t, Size> DigestOf(ByteView bytes, const EVP_MD* algorithm) {
    std::array<uint8_t, Size> digest{};
    if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, algorithm, nullptr))
        throw std::runtime_error("the digest is not available");
    return digest;
}

}  // namespace

std::array<uint8_t, 16> Md5(ByteView bytes) {
    return DigestOf<16>(bytes, EVP_md5());
}

std::array<uint8_t, 32> Sha256(ByteView bytes) {
    return DigestOf<32>(bytes, EVP_sha256());
}

uint32_t Crc32(ByteView bytes, uint32_t crc) {
    // libdeflate takes a null pointer as a request to start again.
    return bytes.empty() ? crc : libdeflate_crc32(crc, bytes.data(), bytes.size());
}

std::optional<uint32_t> Crc32OfFile(const std::string& path) {
    try {
        FileStream file(path, FileStream::Mode::Read);
        uint8_t chunk[64 * 1024];  // small enough to stay in the processor's cache between the read and the sum
        uint32_t crc = 0;
        for (size_t count = sizeof chunk; count == sizeof chunk;) {
            count = file.Read(chunk);
            crc = Crc32({chunk, count}, crc);
        }
        return crc;
    } catch (const IoError&) {
        return std::nullopt;
    }
}

}  // namespace vokri::engine
