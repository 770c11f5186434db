/*
 * Runs the logger, the code profiler, the frame rate meter and the system info display on a
 * simulated device. Results are read back from captured log lines, overlay labels and files in the
 * test's data folder. Time moves only through Frames, whose second argument is the length of a
 * frame in seconds, so rates and time stamps can be worked out beforehand.
 */
#include <filesystem>

#include "core/Types.h"
#include "core/config/GMUtility.h"
#include "core/diagnostics/CodeProfiler.h"
#include "core/diagnostics/DefineUtil.h"
#include "core/diagnostics/Fps.h"
#include "core/diagnostics/ShowSystemInfo.h"
#include "core/log/ULog.h"
#include "platform/base/Text.h"
#include "platform/device/Overlay.h"
#include "tests/support/DeviceTest.h"

namespace vokri::test {
namespace {

using namespace engine;
using namespace testing;

using Logger = DeviceTest;

TEST_F(Logger, FiltersByLevelAndDropsUnknownOnes) {
    // Level 4 matches no known level, so this text must be missing from the lines checked below.
    ULog::Log(4, "unknown");
    ULog::Log(ULog::_NOTE, "{note}", "FF0000");
    ULog::Log(ULog::_WARNING, "warning");
    // Changing the levels logs a line of its own, even though the new level shuts out the warning
    // that follows.
    ULog::SetLv(ULog::_ERROR, ULog::_DEBUG);
    ULog::Log(ULog::_WARNING, "dropped");
    ULog::Log(ULog::_ERROR, "error");
    EXPECT_THAT(log.Lines(), ElementsAre("<color=#FF0000>{note}</color>", "warning",
                                         "!!!! current log level is iLv:3  WritFileLv:1", "error"));
    EXPECT_THAT(log.Warnings(), ElementsAre("warning"));
    EXPECT_THAT(log.Errors(), ElementsAre("error"));
}

TEST_F(Logger, AppendsTheCallStackStartingWithItself) {
    ULog::LogStackTrace(ULog::_DEBUG, "here", "00FF00");
    const std::vector<std::string> lines = SplitLines(log.Lines().at(0));
    EXPECT_EQ(lines.at(0), "<color=#00FF00>here");
    // The first stack entry is LogStackTrace itself; the caller in this test comes second.
    EXPECT_THAT(lines.at(1),
                MatchesRegex("FileName: .*ULog.cpp, Fullname: vokri::ULog, Method: LogStackTrace, Line: [1-9][0-9]*"));
    EXPECT_THAT(lines.at(2), HasSubstr("DiagnosticsTest.cpp"));
}

TEST_F(Logger, TheFileGrowsToItsCapAndThenStartsAfresh) {
    const std::string name = "sdcard/vokridat/log.ini";
    ULog::AddLogToCache(ULog::_ERROR, "not kept");
    ULog::WritLogToFile();
    // With nothing cached, a write must not even create the folder.
    EXPECT_FALSE(Folder::Exists(data / "sdcard/vokridat"));

    // A file of exactly the cap is still appended to: "a" and its line break add 2 bytes. The next
    // write finds the file above the cap and replaces it. That write holds just b and c, which
    // also shows that a successful write empties the cache.
    std::filesystem::resize_file(data.Write(name, ""), ULog::MAX_LOG_FILE_SIZE);
    ULog::m_listLogCache = {"a"};
    ULog::WritLogToFile();
    EXPECT_EQ(File::Size(data / name), ULog::MAX_LOG_FILE_SIZE + 2);
    ULog::m_listLogCache.insert(ULog::m_listLogCache.end(), {"b", "c"});
    ULog::WritLogToFile();
    EXPECT_EQ(data.Read(name), "b\nc\n");

    ULog::CleanLogFile();
    // A folder under the log file's name makes the write fail. The cache must then keep its entry,
    // so that nothing is lost before a later attempt.
    Folder::Create(data / name);
    ULog::m_listLogCache = {"d"};
    EXPECT_THROW(ULog::WritLogToFile(), IoError);
    EXPECT_THAT(ULog::m_listLogCache, ElementsAre("d"));
}

using Diagnostics = DeviceTest;

TEST_F(Diagnostics, TheProfilerLogsOnlyWhileItRunsAndEndsASampleOnce) {
    Frames(1, 1234.5f);
    CodeProfiler::LogTime("early");
    CodeProfiler::StartWatch();
    CodeProfiler::BeginSample("k");
    // Beginning a running sample again logs a second line but opens no second sample, so the first
    // EndSample closes k and the next one logs nothing.
    CodeProfiler::BeginSample("k");
    CodeProfiler::EndSample("k");
    CodeProfiler::EndSample("k");
    CodeProfiler::LogTime("step");
    CodeProfiler::StopWatch();
    CodeProfiler::BeginSample("late");

    const auto begun = HasSubstr(" begin code sample. key: <color=cyan>k</color>, beginTime: <color=cyan>1,2");
    EXPECT_THAT(log.Lines(),
                ElementsAre(EndsWith("</color> start watch. startTime: <color=#3ECC3E>1,234.5000s</color>"), begun,
                            begun, ContainsRegex("end code sample.*elapsedTime: <color=cyan>[0-9]+ms</color>, begin"),
                            HasSubstr(" log code time. key: <color=#3ECC3E>step</color>, endTime: "),
                            AllOf(StartsWith("CodeProfiler => <color=#3ECC3E>"), EndsWith(" stop watch."))));
}

TEST_F(Diagnostics, TheOverrideStartsTheProfilerBeforeTheFirstScene) {
    GMUtility::SetIsOpenCodeProfiler(true);
    RegisterCoreTypes();
    int linesBeforeScene = 0;
    world.LoadScene("First", SceneMode::Single, [&] {
        // Counted inside the scene's builder, so the profiler must have started before the scene
        // has any objects.
        linesBeforeScene = log.Count("start watch");
        return std::vector<Ref<SceneObject>>();
    });
    Frames(1);
    EXPECT_EQ(linesBeforeScene, 1);
    EXPECT_TRUE(DefineUtil::ENABLED_CODE_PROFILER);
}

TEST_F(Diagnostics, TheMeterCountsTheRoundedRateAndAlwaysDraws) {
    const Ref<Fps> meter = Make<Fps>();
    Frames(20, 0.04f);
    EXPECT_EQ(Fps::mySelf, meter);
    EXPECT_THAT(Overlay::Labels(), AllOf(SizeIs(2), Each(Field(&Overlay::Label::text, "FPS:0"))));

    meter->StartFps();
    // 13 frames of 1 / 24.96 s last about 0.52 s and give 24.96, rounded to 25. The two frames
    // below give 2 / 0.6 = 3.3. The rounding decides countFps25: unrounded, both rates would lie
    // below 25 and the count could not be 1.
    Frames(13, 1 / 24.96f);
    EXPECT_EQ(meter->curFps(), 25);
    Frames(2, 0.3f);
    EXPECT_EQ(Overlay::Labels().back().text, "FPS:3.3");
    EXPECT_EQ(meter->countFps, 2);
    EXPECT_EQ(meter->countFps25, 1);
}

TEST_F(Diagnostics, TheSystemInfoShowsTheHardware) {
    app.system = {"Chip", 8, 4096, "Gpu", 512, "Mine", "M1", "Handheld"};
    Make<ShowSystemInfo>();
    Frames(1);
    EXPECT_EQ(Overlay::Labels().at(0).text,
              " CPU型号：Chip\n (8 cores核心数, 4096MB RAM内存)\n \n 显卡型号：Gpu\n  @60 (512MB VRAM显存)\n"
              "deviceName=Mine\ndeviceModel=M1\ndeviceType=Handheld\nandroid");
}

}  // namespace
}  // namespace vokri::test
