/*
 * Checks that archives written by ZipWriter come back unchanged, and that bad ones leave what is
 * already on disk alone. Most tests pack entries into one archive in a temporary folder, sometimes
 * alter it or put older files in the way, then compare the reported errors with the files under
 * the output folder. Trouble with a single entry is listed in the report while the others go on;
 * an archive that cannot be read as a whole throws ZipError.
 */
#include "platform/io/Zip.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <atomic>
#include <random>
#include <thread>

#include "tests/support/Process.h"
#include "tests/support/WaitUntil.h"

namespace vokri::test {
namespace {
using namespace engine;
using namespace testing;

using Contents = std::vector<std::pair<std::string, std::string>>;

/// Text that compresses to about half.
std::string Noise(size_t size) {
    // Seeding with the size makes equal sizes give equal text, so a test can call this again for
    // the expected content. Sixteen letters carry 4 bits per byte of 8, hence the half.
    std::minstd_rand random(size);
    std::string text(size, 0);
    for (char& c : text) c = 'a' + random() % 16;
    return text;
}

class Zip : public Test {
protected:
    void Pack(const Contents& contents) {
        ZipWriter writer;
        for (const auto& [name, content] : contents) writer.Add(name, ToBytes(content));
        writer.Save(archive);
    }

    std::vector<std::string> Extracted() const { return Folder::Files(out, Folder::Depth::All); }

    TempFolder folder;
    std::string archive = folder / "pack.zip";
    std::string out = folder / "out";
};

TEST_F(Zip, ExtractsWhatWasPackedAndCountsEveryEntry) {
    Contents contents = {{"empty", ""}, {"深/路径.txt", "x"}, {"streamed", Noise(2'500'000)}};
    for (int i = 0; i < 60; ++i) contents.emplace_back(fmt::format("d{}/f{}", i % 3, i), Noise(i * 50));
    Pack(contents);
    EXPECT_EQ(ChildProcess({"unzip", "-tq", archive}).Wait(), 0);
    // The old file must end up empty, and the leftover must neither block the extraction nor stay,
    // as it would be one file too many in the count below.
    folder.Write("out/empty", "an older file");
    folder.Write("out/empty.unzipping", "left by a killed process");

    size_t calls = 0;
    const auto count = [&](size_t extracted, size_t total) {
        EXPECT_EQ(extracted, ++calls);
        EXPECT_EQ(total, contents.size());
    };
    EXPECT_THAT(ExtractZip(archive, out, {}, {}, count).errors, IsEmpty());
    EXPECT_EQ(calls, contents.size());
    EXPECT_THAT(Extracted(), SizeIs(contents.size()));
    for (const auto& [name, content] : contents) EXPECT_TRUE(folder.Read("out/" + name) == content) << name;
}

TEST_F(Zip, WritesTheSameBytesWhateverTheTimeAndPlace) {
    ZipWriter writer;
    writer.AddFile("a", folder.Write("source", Noise(1000)));
    writer.Save(folder / "first.zip");

    // Between two saves of one writer the source gets another modification time and local time
    // moves 13 hours ahead of UTC, as the sign in TZ is reversed. Either would show in the bytes
    // if it were stored.
    const utimbuf longAgo{1'000'000'000, 1'000'000'000};
    utime((folder / "source").c_str(), &longAgo);
    setenv("TZ", "FAR-13", 1);
    tzset();
    writer.Save(archive);
    EXPECT_EQ(File::Read(archive), File::Read(folder / "first.zip"));

    writer.Add("a", {});
    EXPECT_THROW(writer.Save(archive), ZipError);
    EXPECT_EQ(ZipReader(archive).Read(0), ToBytes(Noise(1000))) << "a failed save keeps the old archive";
}

TEST_F(Zip, CountsEntriesFromNoneToMoreThanSixteenBits) {
    Pack({});
    EXPECT_EQ(ZipReader(archive).EntryCount(), 0u);

    Contents many;
    // A 16-bit count ends at 65'535 and would wrap 65'600 to 64. Content in the last entry shows
    // that the directory is read to its end.
    for (int i = 0; i < 65'600; ++i) many.emplace_back(std::to_string(i), "");
    many.back().second = "last";
    Pack(many);
    ZipReader reader(archive);
    ASSERT_EQ(reader.EntryCount(), many.size());
    EXPECT_EQ(reader.Read(many.size() - 1), ToBytes("last"));
}

TEST_F(Zip, SkipsEntriesThatEscapeOrCannotBeWrittenAndClearsTheWayForOthers) {
    const std::string tooLong(300, 'n');
    // Backslashes count as separators, so the second name climbs out as well: into a, back to out,
    // then above it.
    Pack({{"../up", "x"},
          {"a\\..\\..\\up", "x"},
          {folder / "absolute", "x"},
          {"art/.", "x"},  // would take the place of the folder "art"
          {"art//kept", "x"},
          {tooLong, "x"},
          {"folder in the way", "x"},
          {"file in the way/below", "x"},
          {"a\\b", "early"},
          {"a/b", "late"}});
    folder.Write("out/folder in the way/old", "");
    folder.Write("out/file in the way", "");
    folder.Write("out/art/kept", "installed");

    // Errors keep the archive's order. The other four entries succeed; the last two lead to the
    // same path, where the later one wins.
    EXPECT_THAT(ExtractZip(archive, out).errors,
                ElementsAre(HasSubstr("outside"), HasSubstr("outside"), HasSubstr("outside"), HasSubstr("no plain"),
                            HasSubstr("no plain"), HasSubstr(tooLong)));
    EXPECT_THAT(
        Folder::Files(folder.Path(), Folder::Depth::All),
        ElementsAre("out/a/b", "out/art/kept", "out/file in the way/below", "out/folder in the way", "pack.zip"));
    EXPECT_EQ(folder.Read("out/art/kept"), "installed");
    EXPECT_EQ(folder.Read("out/a/b"), "late");
}

TEST_F(Zip, WritesOnlySelectedEntriesUpToTheirSize) {
    Pack({{"m/kept", "1234"},
          {"m\\twin", "first"},
          {"m/twin", "last"},
          {"m/long", Noise(3'000'000)},
          {"m/short", "12"},
          {"m/unselected", Noise(3'000'000)},
          {"beside/m", "x"},
          {"m/folder/", ""}});
    folder.Write("out/m/long", "old");
    // The number is the most bytes an entry may unpack to: m/long is one byte over. A name that
    // the archive lacks, such as m/none, is no error.
    const ZipSelection only{{"m/kept", 4}, {"m/twin", 4}, {"m/long", 2'999'999}, {"m/short", 1000}, {"m/none", 1}};

    const ZipReport report = ExtractZip(archive, out, only);
    EXPECT_THAT(report.errors, ElementsAre(HasSubstr("m/long")));
    // Of eight entries three are written and one fails, which leaves the earlier twin,
    // m/unselected, beside/m and the folder.
    EXPECT_EQ(report.skipped, 4u);
    EXPECT_THAT(Extracted(), ElementsAre("m/kept", "m/long", "m/short", "m/twin"));
    EXPECT_EQ(folder.Read("out/m/long"), "old");
    EXPECT_EQ(folder.Read("out/m/twin"), "last");
}

TEST_F(Zip, ADamagedEntryNeverReplacesAFile) {
    for (const size_t size : {50'000, 2'500'000}) {
        Pack({{"damaged", Noise(size)}, {"sound", "x"}});
        const Bytes whole = File::Read(archive);
        // The name occurs last in the central directory, after a header of 46 bytes whose CRC
        // starts at byte 16, so 30 before the name. Nine bytes on is the second byte of the
        // unpacked size: flipping 0x40 there turns 50'000 into 33'616 and 2'500'000 into
        // 2'516'384.
        const size_t crcInDirectory = AsText(whole).rfind("damaged") - 30;
        for (const size_t place : {whole.size() / 2, crcInDirectory, crcInDirectory + 9}) {  // data, CRC and size
            Bytes damaged = whole;
            damaged[place] ^= 0x40;
            File::Write(archive, damaged);
            folder.Write("out/damaged", "old");

            EXPECT_THAT(ExtractZip(archive, out).errors, ElementsAre(HasSubstr("damaged"))) << size << " " << place;
            EXPECT_THAT(Extracted(), ElementsAre("damaged", "sound"));
            EXPECT_TRUE(folder.Read("out/damaged") == "old");
        }
        // The end record takes at least 22 bytes, so this cut destroys it and the whole archive is
        // refused.
        File::Write(archive, ByteView(whole).first(whole.size() - 30));
        EXPECT_THROW(ExtractZip(archive, out), ZipError);
    }
    EXPECT_THROW(ExtractZip(folder / "missing.zip", out), ZipError);
}

// A pack in the data folder may have been replaced by anything: read through, a pipe would hold the extraction, and
// every later one, for good.
TEST_F(Zip, OpensOnlyARegularArchiveNeverThroughALink) {
    Pack({{"a", "x"}});
    ASSERT_EQ(symlink(archive.c_str(), (folder / "link.zip").c_str()), 0);
    ASSERT_EQ(symlink("/dev/zero", (folder / "device.zip").c_str()), 0);
    ASSERT_EQ(mkfifo((folder / "pipe.zip").c_str(), 0600), 0);
    for (const char* name : {"link.zip", "device.zip", "pipe.zip"}) {
        EXPECT_THROW(ZipReader(folder / name), ZipError) << name;
        EXPECT_THROW(ExtractZip(folder / name, out), ZipError) << name;
    }
    EXPECT_THAT(ExtractZip(archive, out).errors, IsEmpty());
    EXPECT_THAT(Extracted(), ElementsAre("a"));
}

TEST_F(Zip, CreatesNothingOnceAStopHasReturned) {
    Contents contents;
    for (int i = 0; i < 500; ++i) contents.emplace_back(fmt::format("d{}/f", i), "x");
    Pack(contents);

    std::atomic<bool> begun = false;
    // The callback holds the extraction at its first entry until the stop is requested. Should the
    // assertion below fail, the jthread's destructor requests the stop and joins, which lets the
    // callback return.
    std::jthread worker([&](std::stop_token stop) {
        ExtractZip(archive, out, std::nullopt, stop, [&](size_t, size_t) {
            begun = true;
            EXPECT_TRUE(WaitUntil([&] { return stop.stop_requested(); }));
        });
    });
    ASSERT_TRUE(WaitUntil([&] { return begun.load(); }));
    worker.request_stop();
    // Moving the folder away exposes late writes: an entry extracted from now on would have to
    // create out again.
    ASSERT_EQ(rename(out.c_str(), (folder / "moved").c_str()), 0);
    worker.join();
    EXPECT_FALSE(Folder::Exists(out));
}

}  // namespace
}  // namespace vokri::test
