/*
 * Exercises reading, writing, listing and removing files, and the path checks that keep names from
 * elsewhere below a root folder. Each test builds its own temporary folder, often with symbolic
 * links, pipes or device files in it, and then checks both the result of a call and what is left
 * on the disk. Path judges names, partly by text alone and partly against the disk, and Folder
 * makes room for a name or removes what stands there. The recurring rule is that a link below the
 * root is an entry of its own and not a way through.
 */
#include "platform/io/File.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/TempFolder.h"

namespace vokri::test {
namespace {
using namespace engine;
using namespace testing;

TEST(File, ReadsWhatWasWrittenAndNamesThePathOnFailure) {
    const TempFolder folder;
    File::Write(folder / "a", "\xEF\xBB\xBFone");
    // The file now holds 3 bytes of byte order mark, 3 of "one" and 4 of " two". Reading text
    // drops the mark, reading bytes keeps all 10.
    File::Append(folder / "a", " two");
    EXPECT_EQ(File::ReadText(folder / "a"), "one two");
    EXPECT_EQ(File::Read(folder / "a").size(), 10u);
    // Files under /proc report a size of 0, so the reader has to go on to the end of the file
    // instead of relying on that size.
    EXPECT_THAT(File::ReadText("/proc/self/status"), HasSubstr("Threads:")) << "a file that claims to be empty";

    EXPECT_FALSE(File::Exists(folder.Path()));
    EXPECT_EQ(File::TryRead(folder.Path()), std::nullopt);
    EXPECT_THAT([&] { File::Read(folder / "missing"); }, ThrowsMessage<IoError>(HasSubstr(folder / "missing")));
    // This device opens without complaint and fails on writing, possibly only when a buffer is
    // flushed, so that late error has to be reported too.
    EXPECT_THROW(File::Write("/dev/full", "x"), IoError);
}

TEST(File, ReplacesAtomicallyAndLeavesNoDraft) {
    const TempFolder folder;
    // Opened before the replacement, this stream must still see the 3 bytes of "old". Had the file
    // been overwritten in place, it would see the 6 of "secret".
    FileStream earlierReader(folder.Write("key", "old"), FileStream::Mode::Read);
    File::WriteAtomically(folder / "key", "secret", FileAccess::OwnerOnly);
    EXPECT_EQ(earlierReader.Size(), 3);
    struct stat status;
    ASSERT_EQ(stat((folder / "key").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // Copying a file onto itself must not truncate it before it has been read.
    File::Copy(folder / "key", folder / "key");
    EXPECT_EQ(folder.Read("key"), "secret");

    // A file cannot be renamed over a folder that has content, so the replacement fails at its
    // last step. The listing below shows that no draft stays behind even then.
    folder.Write("taken/file", "");
    EXPECT_THROW(File::WriteAtomically(folder / "taken", "x"), IoError);
    EXPECT_THAT(Folder::Files(folder.Path()), ElementsAre("key"));
}

TEST(FileStream, OpensARegularFileOnlyAndTellsAMissingOneWithoutThrowing) {
    const TempFolder folder;
    folder.Write("file", "abc");
    folder.Write("folder/inner", "");
    ASSERT_EQ(symlink((folder / "file").c_str(), (folder / "link").c_str()), 0);
    // Opening a pipe for reading normally blocks until a writer comes, so an open without care for
    // this would hang the test.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    using enum FileStream::Mode;

    std::optional<FileStream> opened = FileStream::TryOpen(folder / "file", ReadRegular);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->Size(), 3);
    // The last name goes through a regular file, for which the system has a different error than
    // for a missing entry. Both count as missing.
    for (const char* missing : {"missing", "missing/below", "file/below"})
        EXPECT_FALSE(FileStream::TryOpen(folder / missing, ReadRegular)) << missing;
    for (const char* other : {"link", "pipe", "folder"}) {
        // An empty result is kept for missing files. Something of the wrong kind throws even from
        // TryOpen.
        EXPECT_THROW(FileStream::TryOpen(folder / other, ReadRegular), IoError) << other;
        EXPECT_THROW(FileStream(folder / other, ReadRegular), IoError) << other;
    }
    EXPECT_TRUE(FileStream::TryOpen(folder / "link", Read)) << "a plain read follows the link";
}

// For what anything else on the device may have left: read through, a link to a device would never end, and a pipe
// would hold the reader until someone writes to it.
TEST(File, ReadsBackOnlyARegularFileWithinItsBound) {
    const TempFolder folder;
    folder.Write("file",
                 "\xEF\xBB\xBF"
                 "abc");
    folder.Write("folder/inner", "");
    ASSERT_EQ(symlink("/dev/zero", (folder / "device link").c_str()), 0);
    ASSERT_EQ(symlink((folder / "file").c_str(), (folder / "file link").c_str()), 0);
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);

    // The bound is inclusive and counts raw bytes: 3 for the mark and 3 for "abc" make 6, although
    // the text has only 3. A bound of 5 is therefore too small.
    EXPECT_EQ(File::ReadRegular(folder / "file", 6), File::Read(folder / "file"));
    EXPECT_EQ(File::ReadRegularText(folder / "file", 6), "abc");
    EXPECT_THROW(File::ReadRegular(folder / "file", 5), IoError);
    EXPECT_EQ(File::TryReadRegularText(folder / "file", 5), std::nullopt);
    // Missing gives an empty result, while too long or of the wrong kind throws. The Try variants
    // turn both into an empty result, so their callers cannot tell them apart.
    EXPECT_EQ(File::ReadRegular(folder / "missing", 6), std::nullopt);
    for (const char* other : {"device link", "file link", "pipe", "folder", "/dev/zero"}) {
        const std::string path = other[0] == '/' ? other : folder / other;
        EXPECT_THROW(File::ReadRegular(path, 1 << 20), IoError) << other;
        EXPECT_EQ(File::TryReadRegular(path, 1 << 20), std::nullopt) << other;
    }
    // The two questions are not opposites. A regular file is both taken and resumable, a missing
    // one is only resumable, a link or pipe is only taken, and a folder is neither.
    for (const char* taken : {"file", "device link", "pipe"}) EXPECT_TRUE(File::IsTaken(folder / taken)) << taken;
    for (const char* free : {"folder", "missing"}) EXPECT_FALSE(File::IsTaken(folder / free)) << free;
    for (const char* resumable : {"file", "missing", "missing/below"})
        EXPECT_TRUE(File::IsRegularOrFree(folder / resumable)) << resumable;
    for (const char* other : {"device link", "file link", "pipe", "folder"})
        EXPECT_FALSE(File::IsRegularOrFree(folder / other)) << other;
}

TEST(Folder, NeitherListsNorRemovesThroughLinks) {
    const TempFolder folder;
    folder.Write("outside/precious", "x");
    folder.Write("root/b/c", "x");
    folder.Write("root/a", "x");
    ASSERT_EQ(symlink((folder / "outside").c_str(), (folder / "root/link").c_str()), 0);
    ASSERT_EQ(symlink((folder / "outside").c_str(), (folder / "link").c_str()), 0);

    // A link to a folder is listed as an entry and not descended into. Names are relative to the
    // folder, sorted, and unaffected by the trailing slash.
    EXPECT_THAT(Folder::Files(folder / "root/", Folder::Depth::All), ElementsAre("a", "b/c", "link"));
    EXPECT_THAT(Folder::Folders(folder / "root"), ElementsAre("b"));
    // With a slash at its end, a link would normally be resolved to its target. Removal has to
    // take the link itself and leave the outside folder alone, and a missing name is no error.
    for (const char* name : {"root", "link/", "missing"}) Folder::Remove(folder / name);
    EXPECT_THAT(Folder::Files(folder.Path(), Folder::Depth::All), ElementsAre("outside/precious"));
}

TEST(Path, ContainsOnlyWhatLiesStrictlyBelow) {
    for (const char* path : {"a", "a/b.c", "a\\b", "./a", "a..b/...", "a//b/"})
        EXPECT_TRUE(Path::IsContained(path)) << path;
    // The check goes by the text alone, so "a/../b" is refused even though it would end up inside.
    // Backslashes separate like slashes and a drive prefix counts as absolute, whatever the
    // platform.
    for (const char* path : {"", ".", "./.", "..", "../a", "a/../b", "a/..", "a\\..\\b", "/a", "\\a", "C:/a", "c:a"})
        EXPECT_FALSE(Path::IsContained(path)) << path;
    // A system call would stop at the zero byte and see only "..", so the whole view has to be
    // looked at.
    EXPECT_FALSE(Path::IsContained(std::string_view("..\0a", 4)));
    // Plain is stricter than contained: empty and "." components are refused as well, and so is a
    // trailing separator. One entry thus has one spelling.
    for (const char* path : {"a", "a/b.c", "a\\b", "a..b/...", ".a/b."}) EXPECT_TRUE(Path::IsPlain(path)) << path;
    for (const char* path : {"a//b", "./a", "a/", "art/.", "a/./b", "a\\", ".\\a", "a\\.\\b", "a\\\\b", "../a", ""})
        EXPECT_FALSE(Path::IsPlain(path)) << path;
    EXPECT_EQ(Path::Inside("root/", "a/b"), "root/a/b");
    EXPECT_EQ(Path::Inside("root", "../a"), std::nullopt);
}

TEST(Path, RefusesOnTheDiskAWayThroughALinkBelowTheRoot) {
    const TempFolder folder;
    folder.Write("outside/precious", "x");
    folder.Write("root/real/file", "x");
    ASSERT_EQ(symlink((folder / "outside").c_str(), (folder / "root/folder link").c_str()), 0);
    ASSERT_EQ(symlink((folder / "outside/precious").c_str(), (folder / "root/real/file link").c_str()), 0);
    ASSERT_EQ(symlink((folder / "gone").c_str(), (folder / "root/dangling").c_str()), 0);
    ASSERT_EQ(symlink((folder / "root").c_str(), (folder / "root link").c_str()), 0);

    // Only the components passed through must not be links. A link in last place is accepted,
    // dangling or not, and so are components that do not exist yet. The path comes back as
    // written, without being normalised.
    for (const char* path : {"real/file", "real//file", "./real/missing/file", "real/file/below", "real/file link",
                             "folder link", "dangling"})
        EXPECT_EQ(Path::InsideOnDisk(folder / "root", path), folder / "root/" + path) << path;
    for (const char* path : {"folder link/precious", "./folder link/new", "folder link//new", "../outside/precious"})
        EXPECT_EQ(Path::InsideOnDisk(folder / "root/", path), std::nullopt) << path;
    EXPECT_EQ(Path::InsideOnDisk(folder / "root link", "real/file"), folder / "root link/real/file")
        << "the root is trusted";
}

TEST(Folder, MakesWayByRemovingWhatStandsThereButNothingALinkReaches) {
    const TempFolder folder;
    folder.Write("outside/precious", "x");
    folder.Write("root/file where a folder goes", "");
    folder.Write("root/folder where a file goes/content", "");
    ASSERT_EQ(symlink((folder / "outside").c_str(), (folder / "root/folder link").c_str()), 0);
    ASSERT_EQ(symlink((folder / "outside/precious").c_str(), (folder / "root/file link").c_str()), 0);

    // The order matters: the first path turns the file into a folder, and the last one then goes
    // inside that folder. Links on the way or at the end are removed, not followed, so the writes
    // below cannot reach the outside folder.
    for (const char* path : {"file where a folder goes/a", "folder where a file goes", "folder link/a", "file link",
                             "new/b/c", "file where a folder goes/folder/"}) {
        const std::string made = Folder::MakeWayFor(folder / "root/", path);
        EXPECT_EQ(made, folder / "root/" + path);
        EXPECT_EQ(Path::InsideOnDisk(folder / "root", path), made) << path;
        // A path that ends in a slash asks for a folder, so there is no file to write.
        if (!made.ends_with('/')) File::Write(made, "new");
    }
    EXPECT_THAT(Folder::Files(folder / "outside"), ElementsAre("precious"));
    EXPECT_EQ(folder.Read("outside/precious"), "x");
    EXPECT_THROW(Folder::MakeWayFor(folder / "root", "../outside/a"), IoError);
    // Common file systems allow 255 bytes for a name, so creating this folder fails and must be
    // reported.
    EXPECT_THROW(Folder::MakeWayFor(folder / "root", std::string(300, 'n') + "/a"), IoError);
    // Made way for as written, each would remove the folder of the same name and give a path where nothing can go.
    folder.Write("root/art/kept", "x");
    for (const char* path : {"art/.", "art/./", "art//", "./art"})
        EXPECT_THROW(Folder::MakeWayFor(folder / "root", path), IoError) << path;
    EXPECT_EQ(folder.Read("root/art/kept"), "x");

    // Unlike MakeWayFor, this takes the full path and checks that it lies below the root. The
    // parent folder is created, the last component is left to the caller.
    EXPECT_EQ(Folder::MakeWayBelow(folder / "root", folder / "root/below/b"), folder / "root/below/b");
    EXPECT_TRUE(Folder::Exists(folder / "root/below"));
    EXPECT_THROW(Folder::MakeWayBelow(folder / "root", folder / "rooted/a"), IoError) << "a name that only begins so";
}

TEST(Path, SplitsAtTheLastComponent) {
    EXPECT_EQ(Path::Parent("/a"), "/");
    EXPECT_EQ(Path::Parent("a"), "");
    EXPECT_EQ(Path::Stem("a/c.tar.gz"), "c.tar");
    // The dot belongs to the folder, not to the last component, so there is no extension.
    EXPECT_EQ(Path::Extension("dir.old/name"), "");
    EXPECT_EQ(Path::Join("/", "/a"), "/a");
}

}  // namespace
}  // namespace vokri::test
