/*
 * Checks the conversions between bytes, text and numbers: Unicode, trimming and splitting, name
 * suggestions, hex, and the parsing and printing of numbers. The cases share no state, and many
 * are tables of input and expected output. Two policies run through them: ill-formed text is
 * decoded with U+FFFD in place of the bad parts, whereas an ill-formed number or hex string is
 * refused as a whole.
 */
#include "platform/base/Text.h"

#include <gmock/gmock.h>

#include "platform/base/Errors.h"
#include "platform/base/Number.h"

namespace vokri::test {
namespace {

using namespace engine;
using namespace std::string_view_literals;
using testing::ElementsAre;

TEST(Unicode, CountsUtf16UnitsAndReplacesWhatIsIllFormed) {
    EXPECT_EQ(Utf16Length("a中😀"), 4u);
    EXPECT_EQ(ToUtf16("a中😀"), u"a中😀");
    EXPECT_EQ(ToUtf8(u"a中😀"), "a中😀");
    // Each half of a surrogate pair that lacks its partner becomes one U+FFFD.
    EXPECT_EQ(ToUtf8(std::u16string{0xD83D, u'a', 0xDE00}), "\uFFFDa\uFFFD");
    EXPECT_EQ(DecodeUtf8(AsBytes("a\xE4\xB8")), "a\uFFFD");
    EXPECT_EQ(DecodeUtf8(AsBytes("\xE4z\x80\xC0\x80")), "\uFFFDz\uFFFD\uFFFD");
}

TEST(Unicode, DecodesFilesByTheirMark) {
    // The sv suffix keeps the zero bytes in the literals. The UTF-32 little-endian mark begins
    // with the UTF-16 one, FF FE, so the longer mark has to be tried first.
    for (const std::string_view file : {"中"sv, "\xEF\xBB\xBF中"sv, "\xFF\xFE\x2D\x4E"sv, "\xFE\xFF\x4E\x2D"sv,
                                        "\xFF\xFE\0\0\x2D\x4E\0\0"sv, "\0\0\xFE\xFF\0\0\x4E\x2D"sv})
        EXPECT_EQ(DecodeText(AsBytes(file)), "中") << ToHex(AsBytes(file));
    EXPECT_EQ(DecodeText(AsBytes("\xFF\xFE\x2D")), "\uFFFD");
}

TEST(Unicode, TrimsBlanksButNotMarksOrLookalikeBytes) {
    EXPECT_EQ(Trim("\u3000 \ta b\u00A0\r\n"), "a b");
    EXPECT_EQ(Trim("\uFEFFa "), "\uFEFFa");
    EXPECT_EQ(Trim("加"), "加") << "its last byte is A0";
    // A lone A0 byte is not a no-break space in UTF-8, so it stays, and so does the space before
    // it.
    EXPECT_EQ(Trim("a \xA0"), "a \xA0");
    EXPECT_EQ(Trim("  "), "");
}

TEST(Splitting, KeepsEmptyFieldsAndKnowsEveryLineEnd) {
    EXPECT_THAT(Split("|a||", '|'), ElementsAre("", "a", "", ""));
    EXPECT_THAT(Split("", '|'), ElementsAre(""));
    EXPECT_THAT(SplitLines("a\r\nb\rc\n\nd\n"), ElementsAre("a", "b", "c", "", "d"));
    // Text that was put in is not searched again, or the result would be a single "a".
    EXPECT_EQ(Replace("aaa", "aa", "a"), "aa");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
}

TEST(NearestNames, ComeFirstOnlyWhenATypoOrTwoAway) {
    using Names = std::vector<std::string>;
    // Only the nearest name moves to the front; the rest keep their order. Swapped neighbours have
    // to count as one change, or "Tow2", one insertion away, would beat "Two". Two replaced
    // letters of six are still near, three are not. The distance counts characters and not bytes.
    const std::tuple<std::string, Names, Names> cases[] = {
        {"Tow", {"One", "Two", "Tow2"}, {"Two", "One", "Tow2"}},
        {"Levle", {"Level2", "Level"}, {"Level", "Level2"}},
        {"abcdef", {"x", "abXdeY"}, {"abXdeY", "x"}},
        {"abcdef", {"x", "abcXYZ"}, {"x", "abcXYZ"}},
        {"名字", {"x", "名"}, {"名", "x"}},
        {"a", {"bb", "b"}, {"b", "bb"}},
    };
    for (const auto& [name, names, ordered] : cases) EXPECT_EQ(NearestFirst(name, names), ordered) << name;

    Names twelve;
    for (char c = 'a'; c < 'a' + 12; ++c) twelve.emplace_back(1, c);
    EXPECT_EQ(QuotedList(twelve), R"("a", "b", "c", "d", "e", "f", "g", "h", "i", "j", and 2 more)");
    EXPECT_EQ(QuotedList({"a"}), R"("a")");
}

TEST(HexText, RoundTripsAndRefusesBadDigits) {
    EXPECT_EQ(ToHex(Bytes{0x0a, 0xff}, HexCase::Upper), "0AFF");
    EXPECT_EQ(FromHex("0aFf"), (Bytes{0x0a, 0xff}));
    for (const char* bad : {"a", "0g", "-1", "中a"}) EXPECT_FALSE(FromHex(bad)) << bad;
}

TEST(Numbers, ParseWholeTextsInRangeOnly) {
    EXPECT_EQ(TryParse<int>(" +12 "), 12);
    EXPECT_EQ(TryParse<int>("-2147483648"), INT32_MIN);
    EXPECT_EQ(TryParse<int64_t>("-9223372036854775808"), INT64_MIN);
    for (const char* bad : {"", "-", "+-1", "1.0", "1x", "0x1", "2-", "2147483648"})
        EXPECT_FALSE(TryParse<int>(bad)) << bad;
    EXPECT_FALSE(TryParse<uint8_t>("-1"));

    EXPECT_EQ(TryParse<float>("-1.5e3"), -1500);
    EXPECT_EQ(TryParse<float>(".5"), 0.5f);
    // A value too small for a float becomes 0, while one too large, as 1e60 below, is refused.
    EXPECT_EQ(TryParse<float>("1e-60"), 0);
    EXPECT_EQ(TryParse<float>("2-", TrailingSign::Allowed), -2);
    for (const char* bad : {"", ".", "--1", "1,5", "1e", "inf", "1e60"}) EXPECT_FALSE(TryParse<float>(bad)) << bad;

    EXPECT_EQ(TryParse<bool>("TRUE "), true);
    EXPECT_THROW(Parse<bool>("1"), FormatError);
}

TEST(Numbers, PrintInTheirShortestForm) {
    const std::pair<float, const char*> cases[] = {
        {0, "0"},          {-0.0f, "0"},         {0.1f, "0.1"},    {-1200, "-1200"},          {24.5f, "24.5"},
        {1e-4f, "0.0001"}, {1.5e-5f, "1.5E-05"}, {1e20f, "1E+20"}, {-kInfinity, "-Infinity"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(ToText(value), text);
        EXPECT_EQ(TryParse<float>(text), value);
    }
    EXPECT_EQ(ToText(true), "True");
    EXPECT_EQ(ToText(Vector3(1, -2.5f, 0)), "(1.00, -2.50, 0.00)");
}

TEST(Numbers, FixedDecimalsRoundHalvesAwayFromZero) {
    // The floats nearest to 1.005 and 0.005 lie just below them and still round up, so the
    // rounding goes by the decimal value as written and not by the exact binary one. A result of
    // zero loses its minus sign.
    const std::tuple<float, int, const char*> cases[] = {
        {0.125f, 2, "0.13"},    {-0.125f, 2, "-0.13"},       {1.005f, 2, "1.01"},  {2.5f, 0, "3"},
        {99.996f, 2, "100.00"}, {0.005f, 2, "0.01"},         {0.0005f, 2, "0.00"}, {-0.004f, 2, "0.00"},
        {2.5f, 3, "2.500"},     {1e10f, 1, "10000000000.0"},
    };
    for (const auto& [value, decimals, text] : cases) EXPECT_EQ(ToFixed(value, decimals), text);
}

}  // namespace
}  // namespace vokri::test
