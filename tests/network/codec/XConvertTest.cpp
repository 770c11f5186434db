#include "network/codec/XConvert.h"

#include <gmock/gmock.h>

#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "tests/support/LogCapture.h"

namespace vokri::test {
namespace {
using namespace engine;
using namespace testing;

template <class A, class B, int Packing = 8>
struct Two {
    A a{};
    B b{};

    static constexpr int kPacking = Packing;
    static void Describe(RecordType<Two>& type) { type.Field("a", &Two::a).Field("b", &Two::b); }
    bool operator==(const Two&) const = default;
};

/// A byte and then two elements.
template <class Element, int Packing = 8>
struct List {
    uint8_t tag = 0;
    std::vector<Element> items;

    static constexpr int kPacking = Packing;
    static void Describe(RecordType<List>& type) {
        type.Field("tag", &List::tag).Field("items", &List::items, MyAttribute(2));
    }
    bool operator==(const List&) const = default;
};

struct Named {
    std::string name = "none";

    static void Describe(RecordType<Named>& type) { type.Field("name", &Named::name, MyAttribute(4)); }
};

struct Scores {
    std::vector<int16_t> values{1, 2, 3};

    static void Describe(RecordType<Scores>& type) { type.Field("values", &Scores::values, MyAttribute(2)); }
};

struct Nothing {
    static void Describe(RecordType<Nothing>&) {}
};

std::string Hex(RecordView record) {
    return ToHex(XConvert::ToByte(record).value());
}

template <class T>
void ExpectImage(const T& record, std::string_view spacedHex) {
    const std::string hex = Replace(spacedHex, " ", "");
    EXPECT_EQ(Hex(record), hex);
    EXPECT_EQ(XConvert::GetObjectSize<T>(), std::ssize(hex) / 2) << spacedHex;
    EXPECT_TRUE(XConvert::ToObject<T>(*FromHex(hex)) == record) << spacedHex;
}

TEST(XConvert, AlignsFieldsAsC) {
    ExpectImage(Two<uint8_t, int32_t>{1, -2}, "01000000 feffffff");
    ExpectImage(Two<uint32_t, int8_t>{1, -2}, "01000000 fe000000");
    ExpectImage(Two<int64_t, int32_t>{1, 2}, "0100000000000000 02000000 00000000");
    ExpectImage(Two<uint8_t, Two<int16_t, int32_t>>{1, {2, 3}}, "01000000 02000000 03000000");
    ExpectImage(Two<uint8_t, Two<uint8_t, float>>{1, {2, 1.0f}}, "01000000 02000000 0000803f");
    ExpectImage(Two<Two<int32_t, uint8_t>, uint8_t>{{1, 2}, 3}, "01000000 02000000 03000000");
    ExpectImage(List<uint16_t>{1, {2, 3}}, "0100 0200 0300");
    ExpectImage(List<Two<int16_t, uint8_t>>{1, {{2, 3}, {4, 5}}}, "0100 02000300 04000500");
}

TEST(XConvert, PackingCapsPlacesButNotTheOutermostPadding) {
    using Tight = Two<uint8_t, int32_t, 1>;
    ExpectImage(Tight{1, 2}, "01 02000000 000000");
    ExpectImage(Two<uint8_t, int64_t, 2>{1, 2}, "0100 0200000000000000 000000000000");
    ExpectImage(Two<Tight, uint8_t>{{1, 2}, 3}, "01 02000000 03 0000");
    ExpectImage(List<Tight>{1, {{2, 3}, {4, 5}}}, "01000000 0203000000 000000 0405000000 000000");
    ExpectImage(List<Tight, 1>{1, {{2, 3}, {4, 5}}}, "01 0203000000 0405000000 00");
}

TEST(XConvert, TextsHaveAFixedLength) {
    EXPECT_EQ(Hex(Named{"abcdef"}), "61626364");
    EXPECT_EQ(Hex(Named{"ab"}), "61620000");
    EXPECT_EQ(XConvert::ToObject<Named>(Bytes{'a', 0, 'c', 'd'}).name, "a");
    EXPECT_EQ(XConvert::ToObject<Named>(Bytes(4)).name, "none");
    EXPECT_EQ(XConvert::ToObject<Named>(*XConvert::ToByte(Named{"ab中"})).name, "ab\uFFFD");
    EXPECT_EQ(XConvert::ByteArray2Str({"ab\0c", 4}), "ab");
}

TEST(XConvert, AnEmptyArrayIsWrittenAsDefaults) {
    EXPECT_EQ(Hex(List<int16_t>{1}), "010000000000");
    EXPECT_EQ(Hex(List<Named>{1}), "01" + ToHex(AsBytes("nonenone")));
}

TEST(XConvert, GivesNoImageRatherThanAWrongOne) {
    const LogCapture log;
    EXPECT_EQ(XConvert::ToByte(Two<Scores, int32_t>()), std::nullopt);
    EXPECT_THAT(log.Lines(), ElementsAre("Scores::values not match array length !"));
    EXPECT_EQ(XConvert::ToByte(Nothing()), std::nullopt);
    EXPECT_THROW(XConvert::ToByte(nullptr), NullReferenceError);
    EXPECT_THAT([] { XConvert::ToObject<Scores>(Bytes(8)); },
                ThrowsMessage<FormatError>(StrEq("Scores::values not match array length !")));
}

TEST(XConvert, ReadsConsecutiveRecordsAndNeverPastTheEnd) {
    using Item = Two<int32_t, uint8_t>;
    const Bytes wire = *FromHex(
        "0100000002000000"
        "0300000004");  // the second comes without its closing padding
    int offset = 0;
    EXPECT_EQ(XConvert::ToObject<Item>(wire, offset), (Item{1, 2}));
    EXPECT_EQ(XConvert::ToObject<Item>(wire, offset), (Item{3, 4}));
    EXPECT_EQ(offset, 16);
    for (int bad : {-1, 9, 16}) EXPECT_THROW(XConvert::ToObject<Item>(wire, bad), FormatError) << bad;

    using Nested = List<Two<Named, List<int16_t>>>;
    const Bytes whole = *XConvert::ToByte(Nested());
    for (size_t size = 0; size < whole.size(); ++size)
        EXPECT_THROW(XConvert::ToObject<Nested>(Bytes(whole.begin(), whole.begin() + size)), FormatError) << size;
}

}  // namespace
}  // namespace vokri::test
