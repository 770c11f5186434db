#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>

#include "platform/base/Bytes.h"

namespace vokri::engine {

/// A key has the wrong size, or a cipher text does not decrypt. The message never holds key material.
struct CryptoError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// Random bytes that are fit to be a key. Throws `CryptoError` when the system has none.
Bytes SecretBytes(size_t count);

/// Single DES in ECB mode with PKCS#7 padding and a key of 8 bytes. It is weak: only for protocols that prescribe it.
/// Both throw `CryptoError`.
namespace Des {

Bytes Encrypt(ByteView key, ByteView plain);
Bytes Decrypt(ByteView key, ByteView cipher);

}  // namespace Des

/// Signatures. The same key and message always give the same one.
namespace Ed25519 {

using Key = std::array<uint8_t, 32>;
using Signature = std::array<uint8_t, 64>;

Key NewPrivateKey();

// Both throw `CryptoError` for a key of the wrong size.
Key PublicKeyOf(ByteView privateKey);
Signature Sign(ByteView privateKey, ByteView message);

/// False also for a key or signature of the wrong size.
bool Verify(ByteView publicKey, ByteView message, ByteView signature);

}  // namespace Ed25519

}  // namespace vokri::engine
