/*
 * Checks the engine's data helpers on fixed inputs: JSON parsing and dumping, digests, DES and
 * Ed25519, and regular expressions over UTF-16 text. Each test stands alone and shares no state
 * with the others, and only the file digest test touches the disk, through a temporary folder.
 * Malformed input is expected to surface as FormatError or CryptoError, whereas an unreadable file
 * gives an empty optional and a signature that does not fit gives false.
 */
#include <gmock/gmock.h>

#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/io/Crypto.h"
#include "platform/io/Digest.h"
#include "platform/io/Json.h"
#include "platform/io/Regex.h"
#include "tests/support/TempFolder.h"

namespace vokri::test {
namespace {
using namespace engine;
using namespace testing;

TEST(Json, KeepsOrderAndKindsThroughARoundTrip) {
    const std::string text = R"({"z":[1,-2.5,true,null],"a":{"中":"\"[😀"},"big":9007199254740993})";
    // The big number is 2^53 + 1, which a double cannot hold, so equal text shows that integers do
    // not pass through one.
    Json json = Json::Parse(text);
    EXPECT_EQ(json.Dump(), text);
    EXPECT_EQ(json.Find("a")->Dump(true), R"({"\u4e2d":"\"[\ud83d\ude00"})");
    EXPECT_EQ(Json("\t\\n\n\x7F").Dump(true), R"("\u0009\\n\u000a\u007f")");
    // Setting an existing key keeps its place in the order. The byte FF cannot occur in UTF-8, so
    // it comes out as the replacement character.
    EXPECT_EQ(json.Set("z", 0).Set("a", "\xFF").Dump(true), R"({"z":0,"a":"\ufffd","big":9007199254740993})");
    EXPECT_GT(Json::Parse("18446744073709551615").AsNumber(), 0);
    EXPECT_THROW(json.Find("a")->AsNumber(), FormatError);
}

TEST(Json, RefusesBadAndBottomlessText) {
    EXPECT_THAT([] { Json::Parse("{\n  \"a\": ]"); }, ThrowsMessage<FormatError>(HasSubstr("line 2, column 8")));
    // A parser that recursed once per bracket without a bound would run out of stack at this
    // depth.
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    for (const std::string& text : {std::string(), std::string("1 2"), std::string("1e999"), deep})
        EXPECT_FALSE(Json::TryParse(text)) << text.substr(0, 9);
    EXPECT_TRUE(Json::TryParse("\"\\\"" + std::string(1000, '[') + "\"")) << "brackets in a text are no nesting";
}

TEST(Digest, MatchesThePublishedValues) {
    EXPECT_EQ(ToHex(Md5(AsBytes("abc"))), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ToHex(Sha256({})), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // The second argument is the checksum so far, and an empty piece in between must leave it
    // unchanged. The outcome is that of "123456789" in one go.
    EXPECT_EQ(Crc32(AsBytes("56789"), Crc32({}, Crc32(AsBytes("1234")))), 0xCBF43926u);
}

TEST(Digest, OfAFileEqualsThatOfItsBytes) {
    const TempFolder folder;
    // An empty file, one of exactly 64 KiB, and one that is no multiple of a power-of-two buffer.
    for (const size_t size : {0, 65'536, 200'001}) {
        const Bytes content(size, 7);
        EXPECT_EQ(Crc32OfFile(folder.Write("file", content)), Crc32(content));
    }
    EXPECT_EQ(Crc32OfFile(folder / "missing"), std::nullopt);
    EXPECT_EQ(Crc32OfFile(folder.Path()), std::nullopt);
}

TEST(Des, IsSingleDesWithPadding) {
    const Bytes key = *FromHex("133457799BBCDFF1");
    const Bytes plain = *FromHex("0123456789ABCDEF");
    Bytes cipher = Des::Encrypt(key, plain);
    // The plain text fills one block of 8 bytes, so the padding takes a second: 16 bytes, or 32
    // hex digits.
    EXPECT_THAT(ToHex(cipher), AllOf(StartsWith("85e813540f0ab405"), SizeIs(32)));
    EXPECT_EQ(Des::Decrypt(key, cipher), plain);

    // Without its second block the cipher text has lost its padding, which decryption must notice.
    cipher.resize(8);
    EXPECT_THROW(Des::Decrypt(key, cipher), CryptoError);
    EXPECT_THROW(Des::Encrypt(AsBytes("short"), plain), CryptoError);
}

TEST(Ed25519, VerifiesOnlyTheSignedMessageUnderTheRightKey) {
    const Ed25519::Key privateKey = Ed25519::NewPrivateKey();
    const Ed25519::Key publicKey = Ed25519::PublicKeyOf(privateKey);
    const Ed25519::Signature signature = Ed25519::Sign(privateKey, AsBytes("module"));

    EXPECT_TRUE(Ed25519::Verify(publicKey, AsBytes("module"), signature));
    EXPECT_FALSE(Ed25519::Verify(publicKey, AsBytes("modulE"), signature));
    EXPECT_FALSE(Ed25519::Verify(Ed25519::PublicKeyOf(Ed25519::NewPrivateKey()), AsBytes("module"), signature));
    EXPECT_FALSE(Ed25519::Verify({}, AsBytes("module"), signature));
    // A signature has 64 bytes. One of the wrong length is simply not valid, while signing with a
    // key of the wrong length throws.
    EXPECT_FALSE(Ed25519::Verify(publicKey, AsBytes("module"), ByteView(signature).first(63)));
    EXPECT_THROW(Ed25519::Sign(AsBytes("short"), {}), CryptoError);
}

TEST(Regex, MatchesSingleUnits) {
    const char16_t halfAPair = 0xD83D;
    EXPECT_TRUE(Regex(R"(\p{Cs})").IsMatch({&halfAPair, 1}));
    EXPECT_TRUE(Regex(R"([\u2702-\u27B0])").IsMatch(u"✂"));
    EXPECT_FALSE(Regex(R"([\u1F60-\u1F64])").IsMatch(u"😀"));
    // Positions count UTF-16 units: the first character takes one and the emoji two, so the first
    // match starts at 3 and the second at 6.
    EXPECT_THAT(Regex("<b>").Matches(u"中😀<b><b>"), ElementsAre(FieldsAre(3, 3), FieldsAre(6, 3)));
    EXPECT_THROW(Regex("(a"), FormatError);
}

TEST(Regex, ReplacesEveryMatchLiterally) {
    EXPECT_EQ(Regex("<.*?>").Replace("<i>😀</i><\n>", "$0"), "$0😀$0<\n>");
    EXPECT_EQ(Regex("<.*?>", Regex::Dot::Anything).Replace("a<\n>", ""), "a");
    // An empty match must still move on by a character or the loop would not end. Here there is
    // one before a, "b" itself, one before c and one at the end.
    EXPECT_EQ(Regex("b*").Replace("abc", [](const std::string& match) { return "[" + match + "]"; }), "[]a[b][]c[]");
}

}  // namespace
}  // namespace vokri::test
