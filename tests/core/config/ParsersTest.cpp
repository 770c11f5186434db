/*
 * Feeds short texts to the two configuration parsers and checks what they return, log or throw.
 * ConfFileParse keeps keys in sections and can write itself out again, so its reading rules are
 * mostly checked by comparing that output with the input. ExcelFileParse finds cells of a
 * tab-separated table by row number and column name. Neither needs a file, as the texts are handed
 * over directly.
 */
#include <gmock/gmock.h>

#include "core/config/ConfFileParse.h"
#include "core/config/ExcelFileParse.h"
#include "platform/base/Errors.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Matchers.h"

namespace vokri::test {
namespace {

using namespace engine;
using namespace testing;

ConfFileParse Conf(std::string_view text) {
    ConfFileParse conf;
    conf.LoadStr(text);
    return conf;
}

TEST(IniText, ReadsHeadersKeysCommentsAndEscapes) {
    // Each text is paired with its form after reading and writing back. Keys before a header go to
    // the nameless section, a repeated header continues its section, and "#" starts a comment only
    // as the first character of a line. A closed "[[a]]" in a value stands for "[a]", while an
    // unclosed "[[" stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"a=1\n[s]\na=2", "[]\na=1\n[s]\na=2\n"},
        {"[s]\rk=1\r\nk=2\n[t]\n[s]\nb=3", "[s]\nk=1\nb=3\n[t]\n"},
        {"x [ s ] y\nk=[v]", "[s]\nk=[v]\n"},
        {"#k=1\n #k=2", "[]\n#k=2\n"},
        {"k\u3000= a = b ", "[]\nk=a = b\n"},
        {"t=[[a]] [[]] [[b", "[]\nt=[a] [] [[b\n"},
        {"", ""},
    };
    for (const auto& [text, serial] : cases) EXPECT_EQ(Conf(text).GetSerialString(), serial) << text;
}

TEST(IniText, LogsBadLinesAndReadsOn) {
    LogCapture log;
    EXPECT_EQ(Conf("[s\n]t[\n[[u]]\nk=1").GetSerialString(), "[]\nk=1\n");
    EXPECT_THAT(log.Lines(),
                ElementsAre("conf in bad format: [s", "conf in bad format: ]t[", "conf in bad format: [[u]]"));
}

TEST(IniText, OnlyBytesLoseTheirMark) {
    ConfFileParse conf = Conf("\uFEFFk=1\nold=1");
    // In a string the mark becomes part of the first key, while Load strips it from bytes. Load
    // also replaces the earlier content, as "old" is gone afterwards.
    EXPECT_FALSE(conf.HasKey("", "k"));
    conf.Load(AsBytes("\uFEFFk=1"));
    EXPECT_EQ(conf.GetSerialString(), "[]\nk=1\n");
}

TEST(IniText, TypedGettersFallBackAndListsSkipBadPieces) {
    const ConfFileParse conf = Conf("a=1.5e3\nb=2-\nc=1,000.5\nlist=1|x||3|1,000.5");
    EXPECT_EQ(conf.GetFloat("", "a", 7), 1500);
    // A sign after the digits is accepted for a float but not for an int, which falls back to 7.
    EXPECT_EQ(conf.GetFloat("", "b", 7), -2);
    EXPECT_EQ(conf.GetFloat("", "c", 7), 7);
    EXPECT_EQ(conf.GetInt("", "b", 7), 7);
    EXPECT_EQ(conf.GetString("none", "a", "default"), "default");
    EXPECT_THAT(conf.GetIntList("", "list", '|'), ElementsAre(1, 3));
    // Pieces of a list may have a thousands separator, although GetFloat refuses the same text
    // above.
    EXPECT_THAT(conf.GetFloatList("", "list", '|'), ElementsAre(1, 3, 1000.5f));

    std::vector<int> list{9};
    EXPECT_THROW(conf.ParesSection(list, "", "list"), FormatError);
    // Unlike the getters, ParesSection appends to the list it is given and throws at the first bad
    // piece, "x", keeping what it had added before.
    EXPECT_THAT(list, ElementsAre(9, 1));
}

TEST(IniText, ASectionsKeysFollowLaterChanges) {
    ConfFileParse conf = Conf("[s]\na=1\nb=2");
    const ConfFileParse::Section* keys = conf.GetAllKeys("s");
    // The pointer taken above must stay valid while twenty sections are added, so they may not be
    // kept in storage that moves its elements when it grows.
    for (int i = 0; i < 20; ++i) conf.SetInt(std::to_string(i), "k", i);
    conf.SetFloat("s", "c", 2.5f);
    conf.Delete("s", "a");
    EXPECT_THAT(*keys, ElementsAre(Pair("b", "2"), Pair("c", "2.500")));
    EXPECT_EQ(conf.GetAllKeys("none"), nullptr);
}

TEST(IniText, KnowsExactlyWhichEntriesSurviveAReload) {
    // Each sample is tried as key and as value, 13 * 13 = 169 pairs. None may be "absent", the
    // default used below: a match then proves that the section exists, so its size can be read.
    const char* samples[] = {"a", "", " a", "a\u00A0", "#a", "a=b", "a\nb", "a\r", "[a]", "[[", "]]", "[[a]]", "\xFF"};
    for (const char* key : samples)
        for (const char* value : samples) {
            ConfFileParse written, read;
            written.SetString("s", key, value);
            read.Load(written.GetSerialBytes());
            const bool survived = read.GetString("s", key, "absent") == value && read.GetAllKeys("s")->size() == 1;
            EXPECT_EQ(ConfFileParse::ReadsBackUnchanged(key, value), survived) << key << " = " << value;
        }
}

TEST(TabTable, FindsCellsByRowAndColumnName) {
    ExcelFileParse table;
    // Comment lines and blank lines do not count as rows, so "4" is row 2. Column names are
    // trimmed but cells are not, which is why " x " must be searched for with its spaces.
    table.LoadStr("# note\n\nid\t name \tprice\r\n1\n2\t x \t1,200.5\n#3\ty\n4\t x ");
    EXPECT_EQ(table.GetString(1, "name"), " x ");
    EXPECT_EQ(table.GetString(0, "name", "none"), "none");
    EXPECT_EQ(table.GetFloat(1, "price"), 1200.5f);
    EXPECT_EQ(table.GetInt(2, "id"), 4);
    EXPECT_EQ(table.GetInt(3, "id", -5), -5);
    EXPECT_EQ(table.GetRowIndex("name", " x "), 1);
    EXPECT_EQ(table.GetRowIndex("other", ""), -1);
    EXPECT_THROW(table.LoadStr("a\t a"), FormatError);
}

TEST(TabTable, FillsInMissingVectorComponents) {
    ExcelFileParse table;
    table.LoadStr("v\n1,2,3\n1,2,3,4\n5\na,2");
    // Missing components become 1, except x, which becomes 0 like an unreadable one. Four
    // components are too many and give all ones. The last entry is for a row past the end.
    const Vector3 expected[] = {{1, 2, 3}, {1, 1, 1}, {5, 1, 1}, {0, 2, 1}, {0, 1, 1}};
    for (int row = 0; row < 5; ++row) EXPECT_EQ(table.GetVector3(row, "v"), expected[row]) << row;
    EXPECT_EQ(table.GetVector2(0, "v"), Vector2(1, 2));
    EXPECT_EQ(table.GetVector2(2, "v"), Vector2(5, 0));
}

}  // namespace
}  // namespace vokri::test
