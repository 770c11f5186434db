/*
 * Turns byte views into OpenSSL calls and their results back into byte containers, for DES, random
 * key bytes and Ed25519 signatures. Handles live in owning pointers for the length of one call,
 * and keys are loaded afresh from raw bytes, so callers have nothing to set up or free. A failed
 * OpenSSL call clears the thread's error queue and then becomes a CryptoError, except in signature
 * verification, where it becomes false.
 */
#include "platform/io/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>

namespace vokri::engine {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
using KeyHandle = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// Workers may still be using OpenSSL while the process exits, so it must not tear itself down then. This has to be its
// first call.
[[maybe_unused]] const int kKeepAtExit = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);

/// OpenSSL queues its errors per thread, where they would be blamed on that thread's next TLS call.
bool Succeeded(bool result) {
    if (!result) ERR_clear_error();
    return result;
}

void Require(bool result, const char* complaint) {
    if (!Succeeded(result)) throw CryptoError(complaint);
}

// The values go straight to EVP_CipherInit_ex, which takes 0 for decryption and 1 for encryption,
// so the order matters.
enum Direction { kDecrypt, kEncrypt };

Bytes RunDes(Direction direction, ByteView key, ByteView input) {
    constexpr size_t kBlockSize = 8;
    Require(key.size() == kBlockSize, "a DES key has 8 bytes");

    // Triple DES with one key three times is single DES, and needs no legacy provider.
    uint8_t tripled[3 * kBlockSize];
    // Triple DES encrypts, decrypts and encrypts again. With equal keys the first two stages
    // cancel out, which leaves one encryption.
    for (size_t i = 0; i < sizeof tripled; ++i) tripled[i] = key[i % kBlockSize];

    const CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    Require(context && EVP_CipherInit_ex(context.get(), EVP_des_ede3_ecb(), nullptr, tripled, nullptr, direction),
            "DES is not available");
    // Padding adds 1 to 8 bytes, so one spare block is enough. Encrypting 13 bytes gets room for
    // 21: the update writes 8, the final call 8 more, and the result shrinks to 16.
    Bytes output(input.size() + kBlockSize);
    int body = 0;
    int tail = 0;
    Require(EVP_CipherUpdate(context.get(), output.data(), &body, input.data(), input.size()) &&
                EVP_CipherFinal_ex(context.get(), output.data() + body, &tail),
            "the cipher text has a wrong length or padding");
    output.resize(body + tail);
    return output;
}

KeyHandle LoadPrivateKey(ByteView bytes) {
    KeyHandle key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, bytes.data(), bytes.size()), EVP_PKEY_free);
    Require(key && bytes.size() == sizeof(Ed25519::Key), "a signing key has 32 bytes");
    return key;
}

}  // namespace

Bytes Des::Encrypt(ByteView key, ByteView plain) {
    return RunDes(kEncrypt, key, plain);
}

Bytes Des::Decrypt(ByteView key, ByteView cipher) {
    return RunDes(kDecrypt, key, cipher);
}

Bytes SecretBytes(size_t count) {
    Bytes bytes(count);
    Require(RAND_priv_bytes(bytes.data(), static_cast<int>(count)) == 1, "no random bytes are available");
    return bytes;
}

Ed25519::Key Ed25519::NewPrivateKey() {
    Key key;
    // Any 32 bytes are a valid Ed25519 private key, so the random bytes serve as they are.
    std::ranges::copy(SecretBytes(key.size()), key.begin());
    return key;
}

Ed25519::Key Ed25519::PublicKeyOf(ByteView privateKey) {
    Key key;
    size_t size = key.size();
    // The temporary key handle lives until the end of this whole expression, so its raw pointer
    // stays valid during the call.
    Require(EVP_PKEY_get_raw_public_key(LoadPrivateKey(privateKey).get(), key.data(), &size), "the key is not valid");
    return key;
}

Ed25519::Signature Ed25519::Sign(ByteView privateKey, ByteView message) {
    const KeyHandle key = LoadPrivateKey(privateKey);
    const DigestContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    Signature signature;
    size_t size = signature.size();
    // Ed25519 hashes the message itself, so no digest is named, and it takes the message in one
    // call instead of piecewise updates.
    Require(context && EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
                EVP_DigestSign(context.get(), signature.data(), &size, message.data(), message.size()) == 1,
            "signing failed");
    return signature;
}

bool Ed25519::Verify(ByteView publicKey, ByteView message, ByteView signature) {
    if (publicKey.size() != sizeof(Key) || signature.size() != sizeof(Signature)) return false;
    const KeyHandle key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()),
                        EVP_PKEY_free);
    const DigestContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Comparing with 1 matters because OpenSSL may report an error as a negative number, which
    // would otherwise count as true.
    return Succeeded(
        key && context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
        EVP_DigestVerify(context.get(), signature.data(), signature.size(), message.data(), message.size()) == 1);
}

}  // namespace vokri::engine
