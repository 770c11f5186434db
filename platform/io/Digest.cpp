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
        return Crc32OfRest(file);
    } catch (const IoError&) {
        return std::nullopt;
    }
}

std::optional<uint32_t> Crc32OfRest(FileStream& file, int64_t most) {
    uint8_t chunk[64 * 1024];  // small enough to stay in the processor's cache between the read and the sum
    uint32_t crc = 0;
    for (int64_t held = 0;;) {
        const int64_t left = most - held;  // and one byte more, to tell whether the file goes on
        const size_t wanted = left < int64_t{sizeof chunk} ? static_cast<size_t>(left) + 1 : sizeof chunk;
        const size_t count = file.Read({chunk, wanted});
        held += static_cast<int64_t>(count);
        if (held > most) return std::nullopt;
        crc = Crc32({chunk, count}, crc);
        if (count < wanted) return crc;
    }
}

}  // namespace vokri::engine
