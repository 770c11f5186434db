/*
 * Checks the binary streams, the object pools and the indexed set by calling them directly. The
 * stream tests compare written values with their hex form and read them back in the order of
 * writing. The pool tests follow object identity, since a released object must come back from a
 * later request. The set test sends each changed set through Contents, which compares the list
 * with the lookup map.
 */
#include <gmock/gmock.h>

#include "core/pools/RefsList.h"
#include "core/pools/RefsPool.h"
#include "core/streams/DataInputStream.h"
#include "core/streams/DataOutputStream.h"
#include "platform/base/Text.h"
#include "tests/support/LogCapture.h"

namespace vokri::test {
namespace {

using namespace testing;

TEST(BinaryStreams, WriteLittleEndianFieldsAndReadThemBack) {
    DataOutputStream out;
    out.WriteSByte(-2);
    out.WriteShort(-3);
    out.WriteInt(1);
    out.WriteLong(0x0102030405060708);
    out.WriteFloat(1);
    out.WriteDouble(-2);
    out.WriteString("ab", 4);
    out.WriteString("中文", 5);
    const Bytes bytes = out.ToByteArray();
    // Low bytes come first: -3 as a short is fdff. Texts fill a fixed width: "ab" gains two zeros
    // to make 4 bytes, while the second text's six UTF-8 bytes are cut to 5, in the middle of a
    // character.
    EXPECT_EQ(engine::ToHex(bytes), "fefdff0100000008070605040302010000803f00000000000000c061620000e4b8ade696");

    DataInputStream in(bytes);
    EXPECT_EQ(in.ReadSByte(), -2);
    EXPECT_EQ(in.ReadUShort(), 65533);
    in.ReadEmpty(4);
    EXPECT_EQ(in.ReadLong(), 0x0102030405060708);
    EXPECT_EQ(in.ReadFloat(), 1);
    EXPECT_EQ(in.ReadDouble(), -2);
    EXPECT_EQ(in.ReadString(4), "ab");
    EXPECT_EQ(in.ReadString(5), "中\uFFFD");
}

TEST(BinaryStreams, MissingBytesAreOnesInNumbersAndZerosInTexts) {
    const Bytes bytes{9, 'a', 'b'};
    DataInputStream in(bytes, 1);
    // Reading starts at offset 1, past the 9. The bytes 0x61 and 0x62 become the low half, and the
    // two missing bytes count as 0xFF.
    EXPECT_EQ(in.ReadUInt(), 0xFFFF6261);
    EXPECT_EQ(in.ReadInt(), -1);
    in.ReSeek(1);
    EXPECT_EQ(in.ReadString(INT32_MAX), "ab");
    in.ReSeek(100);
    EXPECT_EQ(in.ReadByte(), 0xFF);
    EXPECT_THROW(in.ReadString(-1), std::out_of_range);
}

TEST(Pools, NeverHandOneElementToTwoHoldersAfterADoubleRelease) {
    LogCapture log;
    ObjectPool<int> pool([](int& value) { value += 1; }, [](int& value) { value += 10; });
    const auto first = pool.Get();
    pool.Release(first);
    pool.Release(first);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("already released to pool")));
    EXPECT_EQ(pool.countActive(), 0);

    EXPECT_EQ(pool.Get(), first);
    // 0 + 1 + 10 + 10 + 1: the release callback runs for the refused second release too.
    EXPECT_EQ(*first, 22);
    EXPECT_NE(pool.Get(), first);
    EXPECT_EQ(pool.countAll(), 2);
}

TEST(Pools, AListComesBackEmpty) {
    const auto list = ListPool<int>::Get();
    list->push_back(1);
    ListPool<int>::Release(list);
    EXPECT_EQ(ListPool<int>::Get(), list);
    EXPECT_THAT(*list, IsEmpty());
}

TEST(Pools, ARefsListKnowsWhatIsHandedOut) {
    RefsList<int> list;
    const auto a = list.Allocate();
    const auto b = list.Allocate();
    list.Release(list[0]);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], b);
    EXPECT_EQ(list.Allocate(), a);
}

TEST(Pools, ARefsPoolResetsOnTheWayOutOldestFirst) {
    struct Bullet : IRefs {
        void Reset() override { ++resets; }
        int resets = 0;
    };
    auto& pool = RefsPool<Bullet>::Pool();
    const auto a = pool.Allocate();
    const auto b = pool.Allocate();
    pool.Recycle(a);
    pool.Recycle(b);
    EXPECT_EQ(pool.Dequeue(), nullptr);
    EXPECT_EQ(pool.Allocate(), a);
    // Allocate resets and Recycle does not: a was handed out twice, b once.
    EXPECT_EQ(a->resets, 2);
    EXPECT_EQ(b->resets, 1);
}

/// The elements in order, after checking that the map agrees with the list.
std::string Contents(const IndexedSet<char>& set) {
    std::string text(set.Count(), ' ');
    set.CopyTo(text, 0);
    // For an absent character find gives npos, which turns into -1 as an int, the answer expected
    // from IndexOf.
    for (char c = 'a'; c <= 'z'; ++c) EXPECT_EQ(set.IndexOf(c), static_cast<int>(text.find(c))) << c;
    return text;
}

TEST(IndexedSets, KeepListAndMapInStepThroughEveryChange) {
    IndexedSet<char> set;
    for (const char c : {'a', 'b', 'c', 'd'}) set.Add(c);
    // The last element moves into the gap, so abcd becomes dbc; removal does not keep the order.
    set.RemoveAt(0);
    EXPECT_EQ(Contents(set), "dbc");
    set.Set(1, 'e');
    // The value c already sits at index 2. The refused calls must leave both list and map
    // unchanged.
    EXPECT_THROW(set.Set(1, 'c'), std::invalid_argument);
    EXPECT_THROW(set.Add('c'), std::invalid_argument);
    EXPECT_EQ(Contents(set), "dec");
    set.Sort([](char a, char b) { return a - b; });
    EXPECT_EQ(Contents(set), "cde");
    set.RemoveAll([](char c) { return c != 'd'; });
    EXPECT_EQ(Contents(set), "d");
}

}  // namespace
}  // namespace vokri::test
