/*
 * Runs the module updater from publishing to installed files and compares the device with what was
 * published. Publish writes random content and packs it into the served folder; Start points the
 * updater at it; Finish steps frames until the run ends and returns its last code. The updater
 * fetches a list, checks the device against it, and gets what is missing by full pack, difference
 * pack or single files; log lines and requests tell which way it took. Most tests then damage a
 * list, a pack, a reply or the device, and demand either a precise failure or a complete repair.
 * The last test covers the copying of packaged files.
 */
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>

#include "apps/devserver/DevServer.h"
#include "apps/pack/Pack.h"
#include "core/files/IOHelper.h"
#include "platform/base/Sanitizer.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/device/Preferences.h"
#include "platform/io/Zip.h"
#include "startup/update/NetResTool.h"
#include "startup/update/StreamingResTool.h"
#include "startup/update/ZipTool.h"
#include "tests/support/DeviceTest.h"
#include "tests/support/Memory.h"
#include "tests/support/Nginx.h"
#include "tests/support/WaitUntil.h"

namespace vokri {
namespace {

using namespace engine;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Request = devserver::HttpServer::Request;
using Reply = devserver::HttpServer::Reply;
using Files = std::map<std::string, std::string>;

std::string NameOf(int index) {
    // The space in the folder name exercises URL escaping. Index 38 gives "group 2/file38", and of
    // 40 files groups 0, 1 and 2 get 14, 13 and 13.
    return fmt::format("group {}/file{:02}", index % 3, index);
}

// Holds both ends of an update: the source and served folders with the published content in
// memory, and the updater working on the device's folder. Settings such as module, version and
// allowPack are read at the next Start, so a test changes them between runs.
class ModuleUpdate : public test::DeviceTest {
protected:
    static constexpr int kFiles = 40;

    ModuleUpdate() {
        tool->m_OnNetResEnd = [this](int code) { results.push_back(code); };
    }

    /// Gives the first `changed` files new content, and publishes the module.
    void Publish(int changed = kFiles, pack::PublishOptions options = {}) {
        for (int i = 0; i < changed; ++i) {
            std::string& content = published[NameOf(i)];
            // Between 2000 and 3999 bytes of random data, which hardly compress, so pack sizes
            // stay close to content sizes.
            content.resize(2000 + random() % 2000);
            for (char& byte : content) byte = static_cast<char>(random());
            source.Write(module + "/" + NameOf(i), content);
        }
        // The served folder still holds the last publication, which serves as the base for a
        // difference pack. A complete change has no such base.
        if (changed < kFiles) options.previous = served.Path();
        pack::PublishModule(source / module, served.Path(), options);
    }

    void Start() {
        // The server's record spans all runs, so this marks where the requests of the new run
        // begin.
        requestsBefore = server.Http().Requests().size();
        tool->ResetResInfo(module, version, baseUrl.empty() ? server.ModuleUrl(module) : baseUrl, allowPack);
        // Appears as "rid=7" in the pack URLs that the tests compare.
        tool->m_iResGlobalRid = 7;
        tool->m_iDownZipFileNum = 0;
        tool->StartDown();
    }

    int Finish() {
        EXPECT_TRUE(StepUntil([&] { return !tool->IsRuning(); }, 0.5f));
        // Results pile up over several runs, and the last one belongs to this run. The value -1
        // means that no run has reported an end yet.
        return results.empty() ? -1 : results.back();
    }

    int Update() {
        Start();
        return Finish();
    }

    /// For a run that takes a while: one over a file of gigabytes, say, or a list of a million entries.
    int LongUpdate() {
        Start();
        // Waits by the clock, up to five minutes, since the work to be waited for takes real time
        // however many frames are stepped.
        EXPECT_TRUE(test::WaitUntil(
            [&] {
                world.Step(0.5f);
                return !tool->IsRuning();
            },
            std::chrono::minutes(5)));
        return results.empty() ? -1 : results.back();
    }

    /// The module's files on the device, without the lists.
    Files Installed() const {
        Files files;
        // The suffix also covers "first_files.dat", the list of a split module's first part.
        for (const std::string& name : Folder::Files(root + module, Folder::Depth::All))
            if (!name.ends_with("files.dat") && name != "files_dif.dat")
                files[name] = AsText(File::Read(root + module + "/" + name));
        return files;
    }

    /// Each GET of the last run, below "/files/".
    std::vector<std::string> Fetched() {
        std::vector<std::string> targets;
        const std::vector<Request> requests = server.Http().Requests();
        // Cuts off the seven characters of "/files/", so "/files/maingame/x" becomes "maingame/x".
        // The target keeps its query and escapes.
        for (size_t i = requestsBefore; i < requests.size(); ++i)
            if (requests[i].method == "GET") targets.push_back(requests[i].target.substr(7));
        return targets;
    }

    void Fail(std::string pathEnd, int status) {
        // Compares the decoded path without its query, so a name with a space matches as it
        // stands. A new fault replaces the previous one.
        server.SetFault([=](const Request& request, Reply& reply) {
            if (request.path.ends_with(pathEnd + ".pk123")) reply = {status};
        });
    }

    /// Updates the module once, and then once each way of fetching files, each after `spoil` has changed the device.
    /// The first file and "nested/inner" change every time.
    void UpdateEachWayAfter(const std::function<void()>& spoil) {
        source.Write("maingame/nested/inner", published["nested/inner"] = "first");
        Publish();
        Update();
        // The number of changed files steers the choice: all 40 lead to the full pack, 10 to the
        // difference pack and 2 to single files. Switching the full pack off doesn't prevent the
        // difference pack, as the second row shows.
        const struct {
            int changed;
            bool pack;
            const char* way;
        } ways[] = {{kFiles, true, "DownZip url"}, {10, false, "DownZipDiff url"}, {2, false, "down files all"}};
        for (const auto& [changed, pack, way] : ways) {
            SCOPED_TRACE(way);
            source.Write("maingame/nested/inner", published["nested/inner"] = way);
            Publish(changed);
            allowPack = pack;
            spoil();
            // Log lines of earlier rounds remain, so an increase of one proves that this run took
            // the intended way, and took it once.
            const int before = log.Count(way);
            EXPECT_EQ(Update(), NetResTool::RT_OK);
            EXPECT_EQ(log.Count(way), before + 1);
            EXPECT_EQ(Installed(), published);
        }
    }

    std::string module = "maingame";
    int version = 1;
    bool allowPack = true;
    std::string baseUrl;
    const std::string root = data / "vokridat/";

    // Seeded by default, so the contents, and with them the CRCs, are the same in each execution
    // of a test.
    std::minstd_rand random;
    // What the device should hold after a successful run, by name below the module.
    Files published;
    test::TempFolder source, served;
    devserver::DevServer server{served.Path()};
    size_t requestsBefore = 0;
    Ref<NetResTool> tool = Make<NetResTool>();
    std::vector<int> results;
};

// The list's address as Fetched returns it. It is the first thing a run asks for.
constexpr char kList[] = "maingame/files.dat.pk123?rid=8887";

TEST_F(ModuleUpdate, TakesTheCheapestWayForEachChange) {
    Publish();
    EXPECT_EQ(Update(), NetResTool::RT_OK);
    EXPECT_THAT(Fetched(), ElementsAre(kList, "maingame.zip.pk123?rid=7", kList));
    EXPECT_EQ(Installed(), published);
    EXPECT_THAT(Folder::Files(root), IsEmpty());

    // With nothing changed the list is the sole request, and the quick check replaces the full
    // one.
    EXPECT_EQ(Update(), NetResTool::RT_OK);
    EXPECT_THAT(Fetched(), ElementsAre(kList));
    EXPECT_EQ(log.Count("open quick check"), 1);

    // A single changed file is fetched directly. Its URL carries the CRC, so new content also has
    // a new address.
    Publish(1);
    EXPECT_EQ(Update(), NetResTool::RT_OK);
    const std::string crc = IOHelper::GetFileCRC(source / ("maingame/" + NameOf(0)));
    EXPECT_THAT(Fetched(), ElementsAre(kList, "maingame/group%200/file00.pk123?rid=" + crc + "8887"));
    EXPECT_EQ(Installed(), published);

    // Ten changes make the difference pack worthwhile: its own list comes first, then the pack,
    // then the module's list again.
    Publish(10);
    EXPECT_EQ(Update(), NetResTool::RT_OK);
    EXPECT_THAT(Fetched(),
                ElementsAre(kList, "maingame/files_dif.dat.pk123?rid=8887", "maingame_dif.zip.pk123?rid=7", kList));
    EXPECT_EQ(Installed(), published);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(ModuleUpdate, WorksEachWayAgainstNginx) {
    const test::Nginx nginx(served.Path());
    baseUrl = nginx.Url("/maingame");
    // The order is essential: the full publication has to come first, because the smaller ones are
    // differences to what is already served and installed.
    for (const int changed : {kFiles, 10, 3}) {
        Publish(changed);
        EXPECT_EQ(Update(), NetResTool::RT_OK);
        EXPECT_EQ(Installed(), published);
    }
    for (const char* way : {"DownZip url", "DownZipDiff url", "down files all"}) EXPECT_EQ(log.Count(way), 1) << way;
}

TEST_F(ModuleUpdate, ADifferencePackMustHoldMoreThanFourFifthsOfWhatIsMissing) {
    Publish();
    Update();
    Publish(8);
    // Eight changed files and two lost ones make ten missing. The difference pack holds 8 of 10,
    // exactly four fifths and so not more, and single files are fetched instead.
    for (const int lost : {20, 21}) File::Remove(root + "maingame/" + NameOf(lost));
    EXPECT_EQ(Update(), NetResTool::RT_OK);
    // Two lists, the module's and the difference's, and then the ten files.
    EXPECT_EQ(Fetched().size(), 2u + 10);
    EXPECT_EQ(Installed(), published);
}

TEST_F(ModuleUpdate, ANewVersionClearsTheModuleDirectory) {
    Publish();
    Update();
    data.Write("vokridat/maingame/leftover", "x");
    version = 2;
    EXPECT_EQ(Update(), NetResTool::RT_OK);
    EXPECT_EQ(Installed(), published);
}

// The check looks only at what the list names: a file that the new list no longer names stays, unless the full pack is
// taken, whose extraction clears the module's folder first.
TEST_F(ModuleUpdate, AFileThatTheNewListNoLongerNamesStaysUnlessTheFullPackIsTaken) {
    const struct {
        int changed;
        const char* way;
        bool stays;
    } ways[] = {{2, "down files all", true}, {10, "DownZipDiff url", true}, {kFiles, "DownZip url", false}};
    for (const auto& [changed, way, stays] : ways) {
        SCOPED_TRACE(way);
        source.Write(module + "/old/gone", published["old/gone"] = "named by the last list alone");
        Publish();
        ASSERT_EQ(Update(), NetResTool::RT_OK);
        // Gone from the source as well as from the expectation before the next publication, so the
        // installed list is the last to name it.
        File::Remove(source / (module + "/old/gone"));
        published.erase("old/gone");
        Publish(changed);
        const int before = log.Count(way);
        EXPECT_EQ(Update(), NetResTool::RT_OK);
        EXPECT_EQ(log.Count(way), before + 1);
        Files expected = published;
        if (stays) expected["old/gone"] = "named by the last list alone";
        EXPECT_EQ(Installed(), expected);
    }
}

TEST_F(ModuleUpdate, ABadPackCostsTimeButNoFile) {
    Publish();
    std::string flipped = served.Read("maingame.zip.pk123");
    flipped[flipped.size() / 2] ^= 1;
    // One flipped bit, a pack cut to 5000 bytes, and a server error. In all three the run still
    // succeeds, with the files fetched one by one.
    for (const std::string& pack : {flipped, flipped.substr(0, 5000), std::string()}) {
        // A new version empties the module's folder, so the pack is wanted again in each round.
        ++version;
        served.Write("maingame.zip.pk123", pack);
        if (pack.empty()) Fail(".zip", 500);
        EXPECT_EQ(Update(), NetResTool::RT_OK);
        EXPECT_EQ(Installed(), published);
    }
}

TEST_F(ModuleUpdate, WhatCannotBeFetchedOrWrittenFailsTheRun) {
    Publish();
    Fail("files.dat", 503);
    EXPECT_EQ(Update(), NetResTool::RT_DOWN_FILES_DAT_FAILED);

    // Without the full pack the missing files are asked for singly, which makes the 404 of one
    // file decisive.
    allowPack = false;
    Fail(NameOf(2), 404);
    EXPECT_EQ(Update(), NetResTool::RT_DOWN_FILE_FAILED);

    const std::string tooLong(300, 'n');
    // The added line names a file of 300 characters with CRC text "0" and size 1. The download
    // can't create such a name, so the run must fail despite a reply of the right size.
    served.Write("maingame/files.dat.pk123", served.Read("maingame/files.dat.pk123") + tooLong + "\t0\t1\n");
    server.SetFault([=](const Request& request, Reply& reply) {
        if (request.path.ends_with(tooLong + ".pk123")) reply = {200, "x"};
    });
    EXPECT_EQ(Update(), NetResTool::RT_DOWN_FILE_FAILED);
    // This entry is what permits a quick check, so a failed run must not leave one behind.
    EXPECT_FALSE(Preferences::Has("kz_res_file_crc_maingame"));
}

TEST_F(ModuleUpdate, AFileThatIsNotAsListedFailsTheRunAndTheNextStartHeals) {
    allowPack = false;
    Publish();
    EXPECT_EQ(Update(), NetResTool::RT_OK);
    const std::string old = published[NameOf(0)];
    Publish(1);
    std::string sameLength = published[NameOf(0)];
    sameLength[100] ^= 1;

    // The content before the change, one flipped bit, a byte too few, nothing at all, and a web
    // page.
    for (const std::string& lie :
         {old, sameLength, sameLength.substr(1), std::string(), std::string("<html></html>")}) {
        server.SetFault([lie](const Request& request, Reply& reply) {
            if (request.path.ends_with(NameOf(0) + ".pk123")) reply.body = lie;
        });
        EXPECT_EQ(Update(), NetResTool::RT_DOWN_FILE_FAILED) << lie.size();
        // The run failed, so the device must not hold the pair of name and new content, and the
        // lie must not have been accepted in its place.
        EXPECT_THAT(Installed(), Not(Contains(*published.find(NameOf(0)))));

        server.SetFault(nullptr);
        EXPECT_EQ(Update(), NetResTool::RT_OK);
        EXPECT_EQ(Installed(), published);
        // The successful run has just put the file right. A new publication gives the next lie a
        // download to spoil.
        Publish(1);
    }
}

TEST_F(ModuleUpdate, AListMustArriveWholeAndNameEachFileOnce) {
    Publish();
    const std::string list = served.Read("maingame/files.dat.pk123");
    const std::string firstLine = list.substr(0, list.find('\n') + 1);
    // Lowers the limit to 1 MiB, so that the last lie, of 2 MiB, lies beyond it without needing a
    // huge body.
    Settings::Set("max_file_list_size", std::to_string(1 << 20));
    // Cutting three bytes damages the last line, and repeating the first line names one file
    // twice. Either way the list as a whole is refused and nothing is installed.
    for (const std::string& lie : {std::string(), list.substr(0, list.size() - 3), list + firstLine,
                                   firstLine + list.substr(firstLine.size()) + firstLine, std::string(2 << 20, 'x')}) {
        served.Write("maingame/files.dat.pk123", lie);
        EXPECT_EQ(Update(), NetResTool::RT_DOWN_FILES_DAT_FAILED) << lie.size();
        EXPECT_THAT(Installed(), IsEmpty());
    }

    served.Write("maingame/files.dat.pk123", list);
    EXPECT_EQ(Update(), NetResTool::RT_OK);
    EXPECT_EQ(Installed(), published);
}

TEST_F(ModuleUpdate, APackThatFailsLeavesNothingOfItBehind) {
    Publish();
    // Cut in the middle, and a body far beyond what the listed files could pack to.
    for (const Reply& pack : {Reply{.body = served.Read("maingame.zip.pk123"), .cutAfter = 5000},
                              Reply{.body = std::string(8 << 20, 'x')}}) {
        // The previous round installed all files. With a new version they go, and the next pack is
        // tried.
        ++version;
        server.SetFault([pack](const Request& request, Reply& reply) {
            if (request.path.ends_with(".zip.pk123")) reply = pack;
        });
        EXPECT_EQ(Update(), NetResTool::RT_OK);
        EXPECT_EQ(Installed(), published);
        EXPECT_THAT(Folder::Files(root), IsEmpty());
    }
    // One attempt per version: after a bad pack the run turns to single files instead of asking
    // for the pack again.
    EXPECT_EQ(log.Count("DownZip url"), 2);
}

TEST_F(ModuleUpdate, NoPackReachesOutsideTheDownloadRoot) {
    Publish();
    data.Write("precious", "mine");
    ZipWriter hostile;
    // A relative path, one with backslashes and an absolute one all aim at the same file outside
    // the download root.
    for (const std::string& path : {std::string("../precious"), std::string("..\\precious"), data / "precious"})
        hostile.Add(path, ToBytes("theirs"));
    hostile.Save(served / "maingame.zip.pk123");
    // Line ends as another system writes them, behind a byte-order mark.
    served.Write("maingame/files.dat.pk123",
                 "\xEF\xBB\xBF" + Replace(served.Read("maingame/files.dat.pk123"), "\n", "\r\n"));
    std::vector<int> extractions;
    tool->m_OnUnzipFinished = [&](int result, auto&&...) { extractions.push_back(result); };

    EXPECT_EQ(Update(), NetResTool::RT_OK);
    // Skipped entries are no error, so extraction reports 0. The pack contributed nothing, and the
    // files come one by one.
    EXPECT_THAT(extractions, ElementsAre(0));
    EXPECT_EQ(log.Count("ZipTool skipped 3 entries"), 1);
    EXPECT_EQ(data.Read("precious"), "mine");
    EXPECT_EQ(Installed(), published);

    // Without ".zip" these names leave nothing and "..", which below the root would mean the root
    // itself and its parent. The installed files must survive both.
    for (const char* name : {".zip", "...zip"}) Make<ZipTool>()->StartUnZip(root + name, root, true);
    EXPECT_EQ(Installed(), published);
}

// Each would have the update delete good files, install wrong ones, or leave one missing while it reports success.
TEST_F(ModuleUpdate, AListThatNamesAPathCrcOrSizeNoPackerWritesFailsBeforeAnyFileIsTouched) {
    Publish();
    ASSERT_EQ(Update(), NetResTool::RT_OK);
    data.Write("precious", "mine");
    const std::string list = served.Read("maingame/files.dat.pk123");
    // A line consists of name, CRC in hexadecimal and size, separated by tabs.
    const std::vector<std::string> first = Split(list.substr(0, list.find('\n')), '\t');
    const std::string file = first[0], folder = file.substr(0, file.find('/')), crc = first[1], size = first[2];
    ASSERT_NE(file, folder);
    // A line of a file that is installed, spelled otherwise: the check would delete the file, and its download could
    // never match or would be refused as too large.
    const std::string others = list.substr(list.find('\n') + 1);
    const std::string upper = ToUpper(crc);
    // Guards the case below: a CRC without letters would be the same in upper case and prove
    // nothing.
    ASSERT_NE(upper, crc);
    // The second entry puts a 0 in front without exceeding eight digits: "1a2b3c4" becomes
    // "01a2b3c4", while an eight-digit CRC loses its first digit to make room. The others misspell
    // the size.
    const std::string respelled[] = {
        file + "\t" + upper + "\t" + size,     file + "\t0" + crc.substr(crc.size() == 8) + "\t" + size,
        file + "\t" + crc + "\tabc",           file + "\t" + crc + "\t-1",
        file + "\t" + crc + "\t+" + size,      file + "\t" + crc + "\t " + size,
        file + "\t" + crc + "\t2000000000000",
    };

    // Each is added to an otherwise good list. They clash with a listed file or folder, spell a
    // path in an unusual way, leave the module, take the name of one of the updater's own files,
    // or carry a CRC text of the wrong form.
    const std::string faults[] = {
        file + "/f 1.bin\t" + crc + "\t1",  // the file as a folder
        folder + "\t" + crc + "\t1",        // the folder as a file
        folder + "//" + file.substr(folder.size() + 1) + "\t0\t1",
        "./" + file + "\t0\t1",
        folder + "/.\t0\t1",
        folder + "/\t0\t1",
        "art/\t0\t1",
        "\t0\t1",
        "../../precious\t0\t1",
        "..\\..\\precious\t0\t1",
        data / "precious\t0\t1",
        "files.dat\t0\t1",
        "first_files.dat\t0\t1",
        "files.dat.tmp\t0\t1",
        "files.dat/x\t0\t1",  // the module's own list would make way for it
        "files_dif.dat.tmp.info/x\t0\t1",
        "first_files.dat\\x\t0\t1",
        file + ".tmp\t0\t1",
        file + ".tmp.info\t0\t1",
        file + ".tmp/x\t0\t1",
        file + ".tmp.info/x/y\t0\t1",
        "a\\\t0\t1",
        ".\\a\t0\t1",
        "a\\.\\b\t0\t1",
        "a\\\\b\t0\t1",
        "new\t\t1\nnewer\t\t1",  // two empty CRC texts
        "new\t123456789\t1",
        "new\tcrc\t1",
        "new\t" + std::string(20 << 20, 'f') + "\t1",
    };
    // Checks both the refusal and that the files installed earlier are still complete, as the list
    // has to be judged before the device is touched.
    const auto expectRefused = [&](const std::string& fault, const std::string& lie) {
        SCOPED_TRACE(fault.substr(0, 80));
        served.Write("maingame/files.dat.pk123", lie);
        EXPECT_EQ(Update(), NetResTool::RT_DOWN_FILES_DAT_FAILED);
        EXPECT_EQ(Installed(), published);
    };
    for (const std::string& fault : faults) expectRefused(fault, list + fault + "\n");
    // A respelled line takes the place of the original first line. Added to the full list it would
    // fail as a duplicate, whatever its spelling.
    for (const std::string& line : respelled) expectRefused(line, line + "\n" + others);
    EXPECT_EQ(data.Read("precious"), "mine");
    // The server chose how long the list's fields are, but not how long a line of the log is.
    for (const std::string& line : log.Lines()) EXPECT_LT(line.size(), 16u << 10) << line.substr(0, 200);

    served.Write("maingame/files.dat.pk123", list);
    EXPECT_EQ(Update(), NetResTool::RT_OK);
    EXPECT_EQ(Installed(), published);

    // A name that only ends as a download's own files do, with no listed file behind it, is content like any other;
    // and an empty file is listed with the CRC text "0".
    published["notes.tmp"] = "kept";
    source.Write(module + "/notes.tmp", "kept");
    published["notes.tmp.info/empty"] = "";
    source.Write(module + "/notes.tmp.info/empty", "");
    // Called directly, because Publish would give the numbered files new content as well.
    pack::PublishModule(source / module, served.Path(), {});
    EXPECT_EQ(Update(), NetResTool::RT_OK);
    EXPECT_EQ(Installed(), published);
}

// Whatever left them: a list, a pack, or anything else.
TEST_F(ModuleUpdate, WhatStandsWhereAListedFileOrFolderMustGoGivesWay) {
    UpdateEachWayAfter([&] {
        // Removes what is installed and writes the obstacle. A name followed by "/left" turns a
        // file's place into a folder, while "nested" written as a file blocks a folder.
        const auto block = [&](const std::string& name, const std::string& obstacle) {
            Folder::Remove(root + "maingame/" + name);
            data.Write("vokridat/maingame/" + obstacle, "");
        };
        block(NameOf(0), NameOf(0) + "/left");
        block("nested", "nested");
        block("files.dat", "files.dat/left");
    });
}

TEST_F(ModuleUpdate, NoLinkInsideTheModuleLeadsAWriteOrARemovalOut) {
    // The names match those below the links: "nested/inner" would lead to this "inner". A write or
    // removal that followed the link would therefore hit these files.
    data.Write("outside/inner", "precious");
    data.Write("outside/file00", "precious");
    UpdateEachWayAfter([&] {
        const auto link = [&](const std::string& name, const std::string& target) {
            Folder::Remove(root + "maingame/" + name);
            ASSERT_EQ(symlink(target.c_str(), (root + "maingame/" + name).c_str()), 0);
        };
        link("nested", data / "outside");
        link(NameOf(0), data / "outside/file00");
    });
    EXPECT_THAT(Folder::Files(data / "outside", Folder::Depth::All), ElementsAre("file00", "inner"));
    EXPECT_EQ(data.Read("outside/inner") + data.Read("outside/file00"), "preciousprecious");
}

TEST_F(ModuleUpdate, ALinkOrAnyOtherThingInPlaceOfAFileIsNeverReadAndTheNextStartReplacesIt) {
    Publish();
    ASSERT_EQ(Update(), NetResTool::RT_OK);
    // Through the link the check would find the listed content.
    data.Write("outside/file01", published[NameOf(1)]);
    const std::string file = root + "maingame/" + NameOf(1);
    const struct {
        const char* what;
        std::function<void()> put;
        bool quickCheckReads;  ///< The quick check only asks for a regular file of the listed name.
    } intruders[] = {
        {"a link to a device", [&] { ASSERT_EQ(symlink("/dev/zero", file.c_str()), 0); }, true},
        {"a link to the listed content",
         [&] { ASSERT_EQ(symlink((data / "outside/file01").c_str(), file.c_str()), 0); }, true},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, true},
        // Sparse: read to its end it would take minutes, while the listed size says where to stop.
        {"a huge file",
         [&] {
             data.Write("vokridat/maingame/" + NameOf(1), "");
             std::filesystem::resize_file(file, int64_t(1) << 40);
         },
         false},
    };
    // After a successful run with an unchanged list the quick check applies. Removing the stored
    // CRC entry forces the full one.
    for (const bool quick : {true, false}) {
        for (const auto& [what, put, quickCheckReads] : intruders) {
            // The huge file is a regular file under the right name, so the quick check would
            // accept it and the round would prove nothing.
            if (quick && !quickCheckReads) continue;
            SCOPED_TRACE(fmt::format("{}, {} check", what, quick ? "quick" : "full"));
            File::Remove(file);
            put();
            if (!quick) Preferences::Remove("kz_res_file_crc_maingame");
            EXPECT_EQ(Update(), NetResTool::RT_OK);
            // Asks about the entry itself, not what a link points to, and stops the test
            // otherwise: Installed would read a pipe or "/dev/zero" without end.
            ASSERT_EQ(std::filesystem::symlink_status(file).type(), std::filesystem::file_type::regular);
            EXPECT_EQ(Installed(), published);
        }
    }
    EXPECT_EQ(data.Read("outside/file01"), published[NameOf(1)]);
}

TEST_F(ModuleUpdate, AFileOfThreeGibibytesInstallsFromThePackAndFileByFile) {
    // 3221225472 bytes: more than a signed 32-bit number holds, less than an unsigned one.
    constexpr int64_t kHuge = int64_t(3) << 30;
    const test::Nginx nginx(served.Path());
    baseUrl = nginx.Url("/maingame");
    source.Write("maingame/huge.bin", "");
    std::filesystem::resize_file(source / "maingame/huge.bin", kHuge);  // sparse
    Publish();
    const std::string huge = root + "maingame/huge.bin";

    EXPECT_EQ(LongUpdate(), NetResTool::RT_OK);
    EXPECT_EQ(log.Count("DownZip url"), 1);
    EXPECT_EQ(File::Size(huge), kHuge);

    // With one file missing the next run fetches it singly, so the same size passes through the
    // other path too.
    File::Remove(huge);
    EXPECT_EQ(LongUpdate(), NetResTool::RT_OK);
    EXPECT_EQ(log.Count("down files all"), 1);
    EXPECT_EQ(File::Size(huge), kHuge);
    EXPECT_EQ(IOHelper::GetFileCRC(huge), IOHelper::GetFileCRC(source / "maingame/huge.bin"));
}

TEST_F(ModuleUpdate, APackWritesOnlyWhatTheListNamesAndNoMoreThanItSays) {
    Publish();
    ZipWriter hostile;
    for (const auto& [name, content] : published)
        hostile.Add("maingame/" + name, ToBytes(name == NameOf(1) ? content + "more" : content));
    // This entry, the one beside the module and the 100,000 empty ones are what the list doesn't
    // name: 1 + 1 + 100,000 give the 100002 skipped entries expected below.
    hostile.Add("maingame/unlisted", Bytes(20 << 20));
    hostile.Add("beside/file", ToBytes("x"));
    for (int i = 0; i < 100'000; ++i) hostile.Add(fmt::format("maingame/empty/{}", i), {});
    // Left by the background, say: a download would have refused it as larger than the listed files could pack to.
    Folder::Create(root);
    hostile.Save(root + "maingame.zip");
    std::vector<int> extractions;
    tool->m_OnUnzipFinished = [&](int result, auto&&...) { extractions.push_back(result); };

    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts anew from here
    [[maybe_unused]] const double before = test::StatusMegabytes("VmRSS:");
    EXPECT_EQ(Update(), NetResTool::RT_OK);
#if !VOKRI_ADDRESS_SANITIZER && !VOKRI_THREAD_SANITIZER
    // Left out under sanitizers, whose own bookkeeping would distort the figure. The limit shows
    // that neither the large entry nor the many names are costly.
    EXPECT_LT(test::StatusMegabytes("VmHWM:") - before, 100) << "megabytes";
#endif
    // The listed file with four surplus bytes makes the extraction report 2, unlike skipped
    // entries alone. The run still succeeds, as that file is fetched separately.
    EXPECT_THAT(extractions, ElementsAre(2));
    EXPECT_EQ(log.Count("ZipTool skipped 100002 entries"), 1);
    EXPECT_EQ(Installed(), published);
    EXPECT_THAT(Folder::Folders(root), ElementsAre("maingame"));
}

// The list, what its check finds missing and the queue of files hold about as much as the list's text.
TEST_F(ModuleUpdate, AListAtItsBoundOfEntriesAndBytesCostsUnderFourHundredMegabytes) {
    // The other tests drive the same threads; a million entries under its watch outlast any time-out.
    if (VOKRI_THREAD_SANITIZER) GTEST_SKIP() << "the thread sanitizer can neither measure this nor finish it in time";
    const test::Nginx nginx(served.Path());  // so that serving it costs this process nothing
    baseUrl = nginx.Url("/maingame");
    allowPack = false;
    {
        // Lives in a block of its own, so that its text is freed before memory is measured. The
        // two assertions keep it within the last 4 MiB below the size limit.
        std::string list;
        for (size_t i = 0; i < FileListEntryLimit(); ++i)
            list += fmt::format("folder {:03}/a file with a name of length {:07}.bin\t{:x}\t{}\n", i % 997, i,
                                i * 2654435761u % 0xffffffff, 100 + i % 9000);
        ASSERT_LE(list.size(), FileListSizeLimit());
        ASSERT_GT(list.size(), FileListSizeLimit() - (4 << 20));
        served.Write("maingame/files.dat.pk123", list);
    }
    int queued = 0;
    // Stops as soon as the queue exists: the cost in question has been reached by then, and none
    // of the listed files exists on the server.
    tool->m_OnStartDownFiles = [&](int files, int) {
        queued = files;
        tool->StopDown();
    };

    // Gives freed memory back to the system. Otherwise later allocations could reuse it and the
    // growth would seem smaller than it is.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts anew from here
    [[maybe_unused]] const double before = test::StatusMegabytes("VmRSS:");
    EXPECT_EQ(LongUpdate(), NetResTool::RT_DOWN_STOPED);
    EXPECT_EQ(queued, static_cast<int>(FileListEntryLimit()));
#if !VOKRI_ADDRESS_SANITIZER && !VOKRI_THREAD_SANITIZER
    EXPECT_LT(test::StatusMegabytes("VmHWM:") - before, 400) << "megabytes";
#endif
    std::cout << "peak: " << test::StatusMegabytes("VmHWM:") - before << " MB\n";
}

TEST_F(ModuleUpdate, OnlyACurrentPackagedCopyExcusesAMissingFile) {
    source.Write("maingame/abmap.txt", published["abmap.txt"] = "map");
    Publish();
    package.Write("vokridat/maingame/files.dat", served.Read("maingame/files.dat.pk123"));
    Publish(1);
    // The packaged list names the files as they were before the second publication. It excuses all
    // that are unchanged except "abmap.txt", which is installed regardless.
    const Files expected{*published.find("abmap.txt"), *published.find(NameOf(0))};

    EXPECT_EQ(Update(), NetResTool::RT_OK);
    EXPECT_EQ(Installed(), expected);

    // The quick check must notice that this file is gone, without also asking for those that the
    // package excuses.
    File::Remove(root + "maingame/" + NameOf(0));
    EXPECT_EQ(Update(), NetResTool::RT_OK);
    EXPECT_EQ(log.Count("open quick check"), 1);
    EXPECT_EQ(Installed(), expected);
}

TEST_F(ModuleUpdate, APackFromTheBackgroundIsUsedButNotTrusted) {
    Publish();
    // A silent run stores the pack but installs nothing.
    tool->m_bSilent = true;
    EXPECT_EQ(Update(), NetResTool::RT_OK);
    EXPECT_THAT(Installed(), IsEmpty());

    // The stored pack is outdated now, yet the next background run stores the markers of the new list.
    Publish(2);
    EXPECT_EQ(Update(), NetResTool::RT_OK);

    tool->m_bSilent = false;
    EXPECT_EQ(Update(), NetResTool::RT_OK);
    // The foreground run finds the stored pack and asks for no other. The two files that changed
    // since are replaced singly, because the extracted ones no longer match the list.
    EXPECT_THAT(Fetched(), Not(Contains(HasSubstr(".zip"))));
    EXPECT_EQ(Installed(), published);
}

TEST_F(ModuleUpdate, TheSplitModuleComesInPartUntilAllIsAskedFor) {
    module = "bossgame";
    // The first part is chosen by prefix: files 1, 4 and so on up to 37 are in "group 1", which
    // makes 13.
    Publish(kFiles, {.firstFiles = {"group 1/"}});
    EXPECT_EQ(Update(), NetResTool::RT_OK);
    EXPECT_THAT(Fetched(), Contains("bossgame_init.zip.pk123?rid=7"));
    EXPECT_EQ(Installed().size(), 13u);

    Preferences::SetInt("bossgame_update_all", 1);
    EXPECT_EQ(Update(), NetResTool::RT_OK);
    EXPECT_EQ(Installed(), published);

    // A partial run passes over outdated files, which the next whole one must still find.
    Publish(3, {.firstFiles = {"group 1/"}});
    // Files 0, 1 and 2 changed, but the partial run covers file 1 alone. It must not record the
    // module as current, or the whole run after it would miss the other two.
    for (const int all : {0, 1, 1}) {
        Preferences::SetInt("bossgame_update_all", all);
        EXPECT_EQ(Update(), NetResTool::RT_OK);
        EXPECT_EQ(Installed() == published, all == 1);
    }
}

// Read on the main thread, or in a pass per block, either list would hold up the frames for longer than the deadline.
TEST_F(ModuleUpdate, AListAtItsBoundWithoutALineEndIsReadInOnePassAndNoFrameWaitsForIt) {
    module = "bossgame";
    Publish(kFiles, {.firstFiles = {"group 1/"}});
    const std::string oneLine(60 << 20, 'x');
    served.Write("bossgame/first_files.dat.pk123", oneLine);  // names no file, so all of the module comes
    EXPECT_EQ(Update(), NetResTool::RT_OK);
    EXPECT_EQ(Installed(), published);

    // Without a usable first list the updater could fall back on the whole module. Nothing
    // replaces this list, so the run fails and leaves the installed files alone.
    served.Write("bossgame/files.dat.pk123", oneLine);
    EXPECT_EQ(Update(), NetResTool::RT_DOWN_FILES_DAT_FAILED);
    EXPECT_EQ(Installed(), published);
}

TEST_F(ModuleUpdate, APortalsPageIsNeverTakenForContent) {
    module = "bossgame";
    Publish(kFiles, {.firstFiles = {"group 1/"}});
    const auto portalAt = [&](std::string name) {
        server.SetFault([=](const Request& request, Reply& reply) {
            // The page contains line ends and tabs, so its second line splits into three fields
            // like a line of a list.
            if (request.path.ends_with(name + ".pk123")) reply = {200, "<html>\n\t\t<p>Sign in</p>\n</html>"};
        });
    };

    // The slash is needed, as "files.dat" alone would match "first_files.dat" too.
    portalAt("/files.dat");
    EXPECT_EQ(Update(), NetResTool::RT_DOWN_FILES_DAT_FAILED);

    portalAt("/first_files.dat");
    EXPECT_EQ(Update(), NetResTool::RT_OK);
    EXPECT_EQ(Installed(), published);

    // In the place of a single file it lasts until the next run only.
    File::Remove(root + "bossgame/" + NameOf(1));
    portalAt(NameOf(1));
    // The result is left open here. What counts is that the next run, with the fault gone, repairs
    // the file.
    Update();
    server.SetFault(nullptr);
    EXPECT_EQ(Update(), NetResTool::RT_OK);
    EXPECT_EQ(Installed(), published);
}

TEST_F(ModuleUpdate, AListThatVanishesBeforeItsCheckFailsTheRun) {
    Publish();
    for (const std::string& folder : {root + module, root}) {
        // This event falls between the arrival of the list and its check, so the list vanishes at
        // the moment it is needed. Removing the root takes the module's folder with it.
        tool->m_OnEndDownFilesDat = [&](int) { Folder::Remove(folder); };
        EXPECT_EQ(Update(), NetResTool::RT_DOWN_FILES_DAT_FAILED);
    }
}

TEST_F(ModuleUpdate, LeftoversOfAnOlderVersionWithTheSameLengthDoNotSurvive) {
    Publish();
    Update();
    const auto leave = [&](const std::string& name, std::string content, size_t length) {
        // Padded to the full length of the new file and recorded with that length, the leftover
        // looks like a finished download, so the CRC has to expose it.
        content.resize(length, '\n');
        data.Write("vokridat/maingame/" + name + ".tmp", content);
        data.Write("vokridat/maingame/" + name + ".tmp.info", std::to_string(length));
    };
    const std::string oldList = served.Read("maingame/files.dat.pk123");
    Publish(1);
    leave("files.dat", oldList, served.Read("maingame/files.dat.pk123").size());
    leave(NameOf(0), "old", published[NameOf(0)].size());

    // Resuming is switched on, as the leftovers would otherwise be ignored and prove nothing.
    tool->SetBreakResume(true, true);
    EXPECT_EQ(Update(), NetResTool::RT_OK);
    EXPECT_EQ(Installed(), published);
}

TEST_F(ModuleUpdate, AHalfFetchedVersionThatIsWithdrawnLeavesNothingBehind) {
    allowPack = false;
    Publish();
    Update();
    const Files original = published;
    const std::string originalList = served.Read("maingame/files.dat.pk123");

    Publish(kFiles);
    // Failing the last file lets the run replace others before it ends, which leaves old and new
    // content mixed.
    Fail(NameOf(38), 404);  // the last in the list
    EXPECT_EQ(Update(), NetResTool::RT_DOWN_FILE_FAILED);

    server.SetFault(nullptr);
    // The list returns to the one that the first run completed with. If the failed run had left
    // that record in force, a quick check would accept the new files under the old names.
    served.Write("maingame/files.dat.pk123", originalList);
    for (const auto& [name, content] : original) served.Write("maingame/" + name + ".pk123", content);
    EXPECT_EQ(Update(), NetResTool::RT_OK);
    EXPECT_EQ(Installed(), original);
}

// As the repair button does it: stop, delete, start again. Each round does that from a later event than the last.
TEST_F(ModuleUpdate, AnyListenerMayRestartTheRun) {
    module = "bossgame";
    Publish();
    published.erase(NameOf(0));
    // All names begin with "group", so the first part comprises the whole module and is delivered
    // as the "_init" pack replaced below.
    Publish(1, {.firstFiles = {"group"}});
    // One file is missing from the pack, so that a run passes through every phase.
    ZipWriter pack;
    for (const auto& [name, content] : published)
        if (name != NameOf(0)) pack.Add("bossgame/" + name, ToBytes(content));
    pack.Save(served / "bossgame_init.zip.pk123");

    std::string restartAt;
    const auto at = [&](std::string event) {
        return [&, event](auto&&...) {
            if (restartAt != event) return;
            // Cleared before the restart, because Start may raise the same event again and would
            // otherwise restart without end.
            restartAt.clear();
            tool->StopDown();
            Folder::Remove(root);
            Start();
        };
    };
    std::vector<std::string> events;
    const auto hook = [&](auto&... listeners) {
        ((listeners = at(events.emplace_back(std::to_string(events.size())))), ...);
    };
    NetResTool& t = *tool;
    hook(t.m_OnStartDownFilesDat, t.m_OnEndDownFilesDat, t.m_OnStartCheckRes, t.m_OnCheckResProgress, t.m_OnEndCheckRes,
         t.m_OnStartDownLoadZipFile, t.m_OnDownLoadZipFile, t.m_OnEndDownLoadZipFile, t.m_OnUnzipStart,
         t.m_OnUnzipProgress, t.m_OnUnzipFinished, t.m_OnStartDownFiles, t.m_OnDownFileProgress, t.m_OnEndDownFiles,
         t.m_OnStartDeleteRubbish, t.m_OnEndDeleteRubbish);

    for (const std::string& event : events) {
        SCOPED_TRACE("event " + event);
        restartAt = event;
        results.clear();
        ++version;
        Update();
        // Exactly two results: the stopped run reports once and the new one once. This also proves
        // that the event really occurred, as without a restart there would be a single result.
        EXPECT_THAT(results, ElementsAre(NetResTool::RT_DOWN_STOPED, NetResTool::RT_OK));
        EXPECT_EQ(Installed(), published);
    }
}

TEST_F(ModuleUpdate, ARunStartedOverAStoppedDownloadHasItsOwnOutcome) {
    Publish();
    server.SetFault([](const Request&, Reply& reply) { reply.holdAfter = 10; });
    Start();
    ASSERT_TRUE(StepUntil([&] { return !Fetched().empty(); }));
    server.SetFault(nullptr);
    // Starts without stopping first. The earlier run must report its own end and not pass its
    // broken transfer on to the new one.
    Update();
    EXPECT_THAT(results, ElementsAre(NetResTool::RT_DOWN_STOPED, NetResTool::RT_OK));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(ModuleUpdate, AProcessKilledAtAnyPointIsPutRightByTheNextRun) {
    // A separate program expected beside the test's executable, since the process that gets killed
    // can't be the one that checks.
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("update_victim");
    int kills = 0;
    for (const int changed : {kFiles, 10, 3}) {
        // The kill comes after 0, 1, 2, 3, 4, 6, 8, 11 frames and so on. The steps grow with the
        // run's length, and the loop ends once the victim finishes with 0.
        for (int frames = 0, status = -1; status != 0; frames += 1 + frames / 4) {
            Publish(changed);
            test::ChildProcess victim({program, data.Path(), server.ModuleUrl(module), std::to_string(frames)});
            status = victim.Wait().value_or(-1);
            // A process killed by SIGKILL counts as 128 + 9, so 137 is expected. Any other status
            // means the victim itself failed.
            ASSERT_THAT(status, testing::AnyOf(0, 128 + SIGKILL)) << victim.Output();
            kills += status != 0;

            // The victim wrote preferences in its own process, so the copy held here is out of
            // date.
            Preferences::Reload();
            ASSERT_EQ(Update(), NetResTool::RT_OK);
            const Files installed = Installed();
            for (const auto& file : published) ASSERT_THAT(installed, Contains(file)) << "killed at frame " << frames;
        }
    }
    // Guards against a test that passes because the victim hardly ever got killed.
    EXPECT_GT(kills, 15);
}

TEST_F(ModuleUpdate, ThePackagedCopyRunsUntilEveryFileIsThere) {
    package.Write("vokridat/maingame/files.dat", "a/one\t0\t1\ntwo\t0\t1\nthree\t0\t1\n");
    package.Write("vokridat/maingame/a/one", "1");
    data.Write("vokridat/maingame/three", "kept");
    // Of the three listed files "three" is already on the device, and "two" is missing from the
    // package in the first round. The totals are therefore 2 and then 1, once "two" has been
    // added.
    const auto copier = Make<StreamingResTool>();
    std::vector<int> totals;
    size_t ends = 0;
    copier->m_OnStreamingResStart = [&](int total) { totals.push_back(total); };
    copier->m_OnStreamingResEnd = [&](int) { ++ends; };

    for (const size_t round : {1, 2}) {
        copier->StartCheckRes("maingame", 1);
        ASSERT_TRUE(StepUntil([&] { return ends == round; }));
        package.Write("vokridat/maingame/two", "2");
    }
    EXPECT_THAT(totals, ElementsAre(2, 1));
    EXPECT_EQ(Installed(), (Files{{"a/one", "1"}, {"two", "2"}, {"three", "kept"}}));

    File::Remove(root + "maingame/two");
    copier->StartCheckRes("maingame", 1);
    // No frame is stepped in between, so StartCheckRes itself reports the end once the copy has
    // been completed, even though a file was removed again.
    EXPECT_EQ(ends, 3u);
}

}  // namespace
}  // namespace vokri
