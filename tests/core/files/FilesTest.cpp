#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "apps/devserver/HttpServer.h"
#include "core/files/IOHelper.h"
#include "platform/device/Application.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace vokri::test {
namespace {

using namespace engine;
using namespace testing;
using devserver::HttpServer;
namespace fs = std::filesystem;

class FileHelpers : public Test {
protected:
    TempFolder folder;
    LogCapture log;
};

TEST_F(FileHelpers, CreateEveryLevelButNeverASingleRelativeName) {
    fs::current_path(folder.Path());
    IOHelper::CreateDirectory("a/b/c");
    IOHelper::CreateDirectory("single");
    EXPECT_THAT(Folder::Folders(".", Folder::Depth::All), ElementsAre("a", "a/b", "a/b/c"));

    IOHelper::CreateDirectory(folder.Write("file", "") + "/below");
    EXPECT_THAT(log.Errors(), ElementsAre(StartsWith("CopyDirectory Error: ")));
}

TEST_F(FileHelpers, DeleteATreeWithoutFollowingLinks) {
    folder.Write("outside/precious", "x");
    fs::permissions(folder.Write("tree/sub/read-only", "x"), fs::perms::owner_read);
    for (const char* link : {"tree/link", "link", "slashed"}) fs::create_symlink(folder / "outside", folder / link);

    for (const char* path : {"tree", "link", "slashed/"}) IOHelper::DeleteDirectory(folder / path);
    EXPECT_THAT(Folder::Files(folder.Path(), Folder::Depth::All), ElementsAre("outside/precious"));

    IOHelper::DeleteDirectory(folder / "tree");
    EXPECT_THAT(log.Warnings(), ElementsAre("DeleteDirectory: path not existed: " + folder / "tree"));
}

TEST_F(FileHelpers, CopyATreeOverAnother) {
    folder.Write("from/sub/a", "new");
    folder.Write("to/sub/a", "old");
    folder.Write("to/b", "kept");
    Folder::Create(folder / "from/empty");
    IOHelper::CopyDirectory(folder / "from", folder / "to");
    EXPECT_EQ(folder.Read("to/sub/a") + folder.Read("to/b"), "newkept");
    EXPECT_TRUE(Folder::Exists(folder / "to/empty"));

    IOHelper::CopyDirectory(folder / "missing", folder / "to");
    EXPECT_THAT(log.Errors(), ElementsAre(StartsWith("CopyDirectory Error: ")));
}

TEST_F(FileHelpers, MovingReplacesTheTargetAndNeverLosesTheFile) {
    IOHelper::FileMove(folder.Write("a", "new"), folder.Write("b", "old"));
    IOHelper::FileMove(folder / "b", folder / "./b");
    fs::create_symlink(folder / "b", folder / "link");
    IOHelper::FileMove(folder / "link", folder / "b");
    IOHelper::FileCopy(folder / "b", folder / "./b");
    IOHelper::FileMove(folder / "a", folder / "b");
    EXPECT_EQ(folder.Read("b"), "new");
    EXPECT_THAT(log.Warnings(), ElementsAre("OrignFile No Exist :" + folder / "a"));
}

TEST_F(FileHelpers, TextFilesGetOneMarkAndAbsentIsNotEmpty) {
    const std::string path = folder / "text";
    EXPECT_EQ(IOHelper::ReadFile(path), std::nullopt);
    IOHelper::CreateFile(path);
    EXPECT_EQ(IOHelper::ReadFile(path), "");

    IOHelper::WriteFileDefault(path, "a");
    IOHelper::WriteFileDefault(path, "b");
    IOHelper::FileAdd(path, "c");
    Application::Get().packageFolder = folder.Path();
    EXPECT_EQ(IOHelper::ReadTxtInStream(path), "\uFEFFa\nb\nc");
    IOHelper::WriteFileReset(path, "d");
    EXPECT_EQ(folder.Read("text"), "\uFEFFd\n");
    EXPECT_EQ(IOHelper::ReadFile(path), "d\n");
    EXPECT_THROW(IOHelper::WriteFileReset(folder / "missing/text", "e"), IoError);
}

TEST_F(FileHelpers, AnErrorPageIsNotContent) {
    const HttpServer server([](const HttpServer::Request& request) {
        return HttpServer::Reply{request.path == "/good" ? 200 : 404, "content"};
    });
    EXPECT_EQ(IOHelper::ReadBytesInStream(server.Url("/good")), ToBytes("content"));
    EXPECT_EQ(IOHelper::ReadBytesInStream(server.Url("/bad")), std::nullopt);
    EXPECT_EQ(IOHelper::ReadTxtInStream(folder / "missing"), "");
    // Outside the package, a path reads nothing.
    Application::Get().packageFolder = folder / "package";
    EXPECT_EQ(IOHelper::ReadTxtInStream(folder.Write("outside", "x")), "");
    EXPECT_EQ(IOHelper::ReadTxtInStream("file://" + folder / "outside"), "");
}

TEST_F(FileHelpers, TheCrcIsLowerCaseWithoutLeadingZerosAndOnlyOfARegularFile) {
    EXPECT_EQ(IOHelper::GetFileCRC(folder.Write("a", "123456789")), "cbf43926");
    EXPECT_EQ(IOHelper::GetFileCRC(folder.Write("b", "c")), "6b9df6f");
    EXPECT_EQ(IOHelper::GetFileCRC(folder.Write("c", "")), "0");
    EXPECT_EQ(IOHelper::GetFileCRC(folder / "missing"), "");
    // Read, the first would never end and the second would wait for a writer.
    ASSERT_EQ(symlink("/dev/zero", (folder / "device link").c_str()), 0);
    ASSERT_EQ(symlink((folder / "a").c_str(), (folder / "file link").c_str()), 0);
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    for (const char* other : {"device link", "file link", "pipe"})
        EXPECT_THROW(IOHelper::GetFileCRC(folder / other), IoError) << other;
}

TEST_F(FileHelpers, AnExtensionLiesInTheLastComponentButAPostfixAnywhere) {
    EXPECT_EQ(IOHelper::GetFileExtension("dir.old/name"), "");
    EXPECT_EQ(IOHelper::GetPostfixStr("dir.old/name"), ".old/name");
    EXPECT_THROW(IOHelper::GetPostfixStr("name"), std::invalid_argument);
}

}  // namespace
}  // namespace vokri::test
