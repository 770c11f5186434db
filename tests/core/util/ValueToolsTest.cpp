#include <arpa/inet.h>
#include <gmock/gmock.h>

#include <set>

#include "core/util/CTools.h"
#include "core/util/CrossUtil.h"
#include "core/util/RandKiss.h"
#include "core/util/Vector3Ex.h"
#include "platform/base/Errors.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Matchers.h"

namespace vokri::test {
namespace {

using namespace engine;
using namespace testing;

TEST(TimeStamps, AreUnixTimeOnlyInUtcPlusEightAndRoundHalfToEven) {
    Clock::Set(1'700'000'000'500);
    Clock::SetUtcOffset(8 * 3600);
    EXPECT_EQ(CTools::GetTimeStamp(), 1'700'000'000);
    EXPECT_EQ(CTools::GetTime_Local(), 63'835'625'600'500);
    LogCapture log;
    CTools::ConsumeTime("a");
    Clock::Set(1'700'000'001'500);
    EXPECT_EQ(CTools::GetTimeStamp(), 1'700'000'002);
    CTools::ConsumeTime("b");
    EXPECT_THAT(log.Lines(), ElementsAre("ConsumeTime >>> a time=0", "ConsumeTime >>> b time=1000"));

    Clock::SetUtcOffset(0);
    EXPECT_EQ(CTools::GetTimeStampMillis(), 1'700'000'001'500 - 8 * 3'600'000);
    EXPECT_EQ(CTools::GetBeiJingDateTime(), (DateTime{2023, 11, 15, 6, 13, 21, 500}));

    constexpr int kMidnight = 16 * 3600;
    EXPECT_FALSE(CTools::IsTheSameDay(kMidnight - 1, kMidnight));
    EXPECT_TRUE(CTools::IsTheSameDay(kMidnight, kMidnight + 86399));
}

TEST(IdentityNumbers, NeedAProvinceADateAndTheRightCheckCharacter) {
    for (const char* good : {"11010519491231002X", "11010519491231002x", "440301200002290015", "110105491231002"})
        EXPECT_TRUE(CTools::CheckIDCard(good)) << good;
    for (const char* bad : {"110105194912310021", "100105194912310028", "110105194902300020", "11010519491231002",
                            "11010519491231002X0", "1x010519491231002X", "110105491331002", "11010549123100X", ""})
        EXPECT_FALSE(CTools::CheckIDCard(bad)) << bad;

    EXPECT_EQ(CTools::ReplaceWord("11010519491231002X"), "110105***********X");
    EXPECT_EQ(CTools::ReplaceWord("一二三四五六七"), "一二三四五六七");
}

TEST(TextTools, ClassifyByUtf16Units) {
    EXPECT_TRUE(CTools::IsChineseFront2("😀"));
    EXPECT_FALSE(CTools::IsChineseFront2("中") || CTools::IsChineseFront2("中é"));
    EXPECT_TRUE(CTools::IsHaveChinese("a，"));
    EXPECT_FALSE(CTools::IsHaveChinese("é"));
    EXPECT_TRUE(CTools::isChinese("") && CTools::isChinese("中文"));
    EXPECT_FALSE(CTools::isChinese("中，"));
    EXPECT_TRUE(CTools::IsHaveSpecial("a_1"));
    EXPECT_FALSE(CTools::IsHaveSpecial("aZ1中"));
    EXPECT_TRUE(CTools::IsLettersAndNumbers("中a-1"));
    EXPECT_FALSE(CTools::IsLettersAndNumbers("中1"));
    EXPECT_EQ(CTools::StrLenChiniese("中文1😀"), 7);
    EXPECT_THAT(CTools::splitString(" a ，,中; ;b", ",，;"), ElementsAre("a", "中", "b"));
    EXPECT_EQ(CTools::Md5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(TextTools, FormatPlaceholdersWithWidthsAndPatterns) {
    const std::tuple<const char*, FormatArg, const char*> cases[] = {
        {"{{{0}}}\\n{0}", "a", "{a}\na"},
        {"{0,3}|{0,-3}|", "中", "  中|中  |"},
        {"{0}", true, "True"},
        {"{0:D3} {0:00} {0:F1}", -7, "-007 -07 -7.0"},
        {"{0:X} {0:x4}", 255, "FF 00ff"},
        {"{0:N} {0:#,0}", 1234567.125, "1,234,567.13 1,234,567"},
        {"{0:0.##} {0:#.0}", 0.5f, "0.5 .5"},
        {"{0:0.#}", 99.96f, "100"},
    };
    for (const auto& [format, argument, text] : cases) EXPECT_EQ(CTools::FormatStr(format, {argument}), text);
    for (const char* bad : {"{1}", "{0", "}", "{}", "{0:Q}", "{0:D}"})
        EXPECT_THROW(CTools::FormatStr(bad, {1.5f}), FormatError) << bad;
}

TEST(TextTools, ReplaceByPatternsInTurn) {
    EXPECT_EQ(CTools::RegexReplace(Regex(R"((\d+)-(?<n>\d+))"), "1-22 中3-4", "$2/$1/${n}"), "22/1/22 中4/3/4");
    EXPECT_EQ(CTools::RegexReplace(Regex("a"), "aba", "$ $$ $&\\"), "$ $ a\\b$ $ a\\");
    EXPECT_THAT(CTools::RegexReplaceMult({Regex("a"), Regex("\\*b")}, "abc", "*"), ElementsAre("*c", "1"));
    EXPECT_THAT(CTools::RegexReplaceMult({Regex("x")}, "abc", "*"), ElementsAre("abc", ""));
}

TEST(ValueTools, ConvertColours) {
    EXPECT_THAT(CTools::ParseColor("中80z0ff", 1), Near(Color{128 / 255.0f, 240 / 255.0f, 1, 1}));
    EXPECT_THROW(CTools::ParseColor("ff00ff", 1), std::out_of_range);
    EXPECT_EQ(CTools::GetColorByInt(0x12FF0033), (Color{1, 0, 0.2f, 1}));
    EXPECT_EQ(CTools::ColorToStr({1, 0.5f, 0, 1}, 2), "ff7f00");
    EXPECT_EQ(CTools::ColorToStr({1, 0, -1, 1}, 9), "000000ff00000000ffffff01");
}

TEST(ValueTools, ConvertAddressesAndBits) {
    EXPECT_EQ(CTools::IpToInt("192.168.0.1"), 0xC0A80001);
    EXPECT_EQ(CTools::IntToIp(0xC0A80001), "192.168.0.1");
    for (const char* bad : {"1.2.3", "1.2.3.4.5", "1.2.3.256", "1..3.4", "a.2.3.4"})
        EXPECT_THROW(CTools::IpToInt(bad), FormatError) << bad;
    EXPECT_EQ((CTools::htonl)(0x01020304), static_cast<int>(htonl(0x01020304)));
    EXPECT_EQ(CTools::GetIntByte(5, 2), 1);
    EXPECT_EQ(CTools::GetIntByte(-1, 40), -1);
}

TEST(ValueTools, VectorsAnswerInTheirSharedArrays) {
    const auto& shared = CTools::GetUnitVec3Array(0, 3, 4);
    EXPECT_THAT(shared, ElementsAre(0, FloatEq(0.6f), FloatEq(0.8f)));
    CTools::Vector3Rotate(90, 0, 1, 2);
    EXPECT_THAT(Vector3(shared[0], shared[1], shared[2]), Near(Vector3(2, 1, 0)));

    Vector3 out;
    EXPECT_THAT(Vector3Ex::AxisNormalized(0, -5, 0, out.x, out.y, out.z), ElementsAre(0, -1, 0));
    EXPECT_EQ(out, -kUp);
}

TEST(LineCrossing, IsTrueForEveryKindOfLineInEitherOrder) {
    using Line = std::pair<Vector2, Vector2>;
    // All pass through (1, 2).
    const Line lines[] = {{{1, 0}, {1, 5}}, {{-3, 2}, {4, 2}}, {{2, 3}, {3, 4}}, {{0, 4}, {2, 0}}};
    const Vector2 shift(7, 3);
    for (const Line& a : lines)
        for (const Line& b : lines) {
            bool crosses = false;
            const bool parallel = &a == &b;
            const Vector2 by = parallel ? shift : Vector2(0);
            const Vector2 point = CrossUtil::GetCrossPoint(a.first, a.second, b.first + by, b.second + by, crosses);
            EXPECT_EQ(crosses, !parallel);
            EXPECT_THAT(point, Near(parallel ? Vector2(0) : Vector2(1, 2)));

            CrossUtil::GetCrossPoint(a.first, a.first, b.first, b.second, crosses);
            EXPECT_FALSE(crosses);
        }
}

TEST(RandomTools, KissKeepsSixtyFourBitWordsAndTheSeedsLowBits) {
    RandKiss::SrandKiss((uint64_t{1} << 29) + 1);
    for (const uint32_t expected : {1878389590u, 1474689699u, 2264458057u}) EXPECT_EQ(RandKiss::QuickRand(), expected);
}

TEST(RandomTools, KissSeedsItselfFromTheClock) {
    Clock::SetUtcOffset(8 * 3600);
    Clock::Set(1000);
    EXPECT_EQ(RandKiss::QuickRand(), 1878389590u);
}

TEST(RandomTools, ARangeLeavesOutItsEnd) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(CTools::GetRandomValue(3, 5));
    EXPECT_THAT(seen, ElementsAre(3, 4));
    EXPECT_EQ(CTools::GetRandomValue(3, 3), 3);
    EXPECT_THROW(CTools::GetRandomValue(4, 3), std::out_of_range);
}

}  // namespace
}  // namespace vokri::test
