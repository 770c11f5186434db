// A first install by the full pack from nginx, against curl and unzip; and the CRC scan, against a bare loop.

#include <fcntl.h>
#include <libdeflate.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "apps/pack/Pack.h"
#include "bench/support/Harness.h"
#include "core/log/ULog.h"
#include "platform/device/Application.h"
#include "platform/scene/World.h"
#include "startup/update/NetResTool.h"
#include "startup/update/ResChecker.h"
#include "tests/support/Nginx.h"

namespace vokri::bench {
namespace {

using namespace engine;

// 2,000 times 125,000 bytes make the 250 MB of each module.
constexpr int kFiles = 2000;
constexpr size_t kFileSize = 125'000;

/// Half noise and half zeros, so that it packs to about half its size.
void WriteHalfCompressible(const std::string& path, size_t size, std::mt19937_64& random) {
    Folder::CreateFor(path);
    FileStream file(path, FileStream::Mode::Write);
    std::vector<uint64_t> piece(kFileSize / sizeof(uint64_t));
    // Whole pieces are written, so a size is rounded up to a multiple of `kFileSize`; the callers
    // pass exact multiples. The noise is drawn afresh for each piece, or the huge file would
    // repeat itself and pack far better than by half.
    for (size_t written = 0; written < size; written += kFileSize) {
        for (size_t i = 0; i < piece.size(); ++i) piece[i] = i % 64 < 32 ? random() : 0;
        file.Write({reinterpret_cast<const uint8_t*>(piece.data()), kFileSize});
    }
}

/// Two published modules of 250 MB: "many" has 2,000 files and "one" a single one.
struct Site {
    Site() {
        ULog::m_iLv = ULog::_WARNING;
        Application::Get().dataFolder = folder / "data";
        // Seeded by default, so each process that measures gets the same bytes.
        std::mt19937_64 random;
        for (int i = 0; i < kFiles; ++i)
            WriteHalfCompressible(folder / fmt::format("source/many/{}/{}", i % 20, i), kFileSize, random);
        WriteHalfCompressible(folder / "source/one/huge", kFiles * kFileSize, random);
        for (const std::string module : {"many", "one"})
            pack::PublishModule(folder / "source/" + module, folder / "www");
        // `CrcScan` checks the source folder as if it were an installed module, which needs the
        // file list beside the files. The copy comes after publishing, so the list does not become
        // part of the module itself.
        File::Copy(folder / "www/many/files.dat.pk123", folder / "source/many/files.dat");
        // Flushes the files just written, or their write-back would compete with the first
        // measurements for the disk.
        sync();
    }

    // Built once per process, on the first call. The benchmarks call it ahead of their timed
    // loops, so generating and publishing the modules is not measured.
    static Site& Get() {
        static Site site;
        return site;
    }

    // Must stay above `nginx`, whose initializer reads it. The server is then also destroyed
    // first, before its folder goes.
    test::TempFolder folder;
    test::Nginx nginx{folder / "www"};
};

// Hands free heap pages back to the system, then resets the peak that the kernel keeps for the
// process. The new peak starts from what is still resident, not from zero.
void ForgetPeakMemory() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Scans word by word for the peak resident size, which the kernel gives in kB: 102,400 reads as
// 100. Without that entry the result is 0.
double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    double kilobytes = 0;
    for (std::string word; status >> word;)
        if (word == "VmHWM:") status >> kilobytes;
    return kilobytes / 1024;
}

// Empties the data folder off the clock, so each iteration is a first install.
void ClearDevice(benchmark::State& state) {
    state.PauseTiming();
    Folder::Remove(Application::Get().dataFolder);
    Folder::Create(Application::Get().dataFolder);
    state.ResumeTiming();
}

void Install(benchmark::State& state, const std::string& module) {
    Site& site = Site::Get();
    const auto tool = SceneObject::Create("Updater")->AddComponent<NetResTool>();
    tool->SetUseDplus(false);
    tool->m_OnNetResEnd = [&](int result) {
        if (result != NetResTool::RT_OK) state.SkipWithError("the update failed");
    };
    // If single files have to be fetched, the time is no longer that of the full pack, so the run
    // is rejected.
    tool->m_OnStartDownFiles = [&](int, int) { state.SkipWithError("the pack was not enough"); };

    // Comes after `Site::Get`, so the memory used to build the modules does not count towards the
    // install.
    ForgetPeakMemory();
    for (auto _ : state) {
        ClearDevice(state);
        tool->ResetResInfo(module, 0, site.nginx.Url("/" + module), true);
        tool->StartDown();
        // Uncapped frames that each claim 20 ms, which leaves out the fixed pause before the extraction.
        while (tool->IsRuning()) World::Get().Step(0.02f);
    }
    state.counters["megabytes"] = PeakMegabytes();
    DestroyImmediate(tool->Object());
}

void CurlAndUnzip(benchmark::State& state) {
    Site& site = Site::Get();
    // `-f` turns an HTTP error into a failure and `&&` passes on a failure of any step, so a
    // broken download cannot count as a fast one. `--noproxy` keeps proxy settings from rerouting
    // the request.
    const std::string command = fmt::format("cd '{}' && curl -sfO --noproxy '*' {} && unzip -q many.zip.pk123",
                                            Application::Get().dataFolder, site.nginx.Url("/many.zip.pk123"));
    for (auto _ : state) {
        ClearDevice(state);
        if (std::system(command.c_str()) != 0) state.SkipWithError("curl or unzip failed");
    }
}

void CrcScan(benchmark::State& state) {
    Site& site = Site::Get();
    for (auto _ : state) {
        ResChecker checker;
        bool done = false;
        checker.m_OnResCheckerEnd = [&](const FileList& needed, const std::string&) {
            if (!needed.empty()) state.SkipWithError("the scan refused a good file");
            done = true;
        };
        // The handler is set before the check starts, so its end cannot be missed. The
        // 100-microsecond sleep between polls limits how exactly that end is timed.
        checker.StartCheck(site.folder / "source/", "many");
        for (; !done; std::this_thread::sleep_for(std::chrono::microseconds(100))) checker.Update();
    }
}

void BareCrcLoop(benchmark::State& state) {
    const std::string folder = Site::Get().folder / "source/many/";
    const std::vector<std::string> names = Folder::Files(folder, Folder::Depth::All);
    // Larger than a file of 125,000 bytes, so one read normally takes it whole and a second
    // returns 0 and ends the loop. The CRC is carried from read to read, so larger files work too.
    std::vector<char> buffer(256 << 10);
    for (auto _ : state) {
        for (const std::string& name : names) {
            const int file = open((folder + name).c_str(), O_RDONLY);
            uint32_t crc = 0;
            for (ssize_t count; (count = read(file, buffer.data(), buffer.size())) > 0;)
                crc = libdeflate_crc32(crc, buffer.data(), count);
            close(file);
            benchmark::DoNotOptimize(crc);
        }
    }
}

BENCHMARK_CAPTURE(Install, many, "many")->Iterations(1);
BENCHMARK_CAPTURE(Install, one, "one")->Iterations(1);
BENCHMARK(CurlAndUnzip)->Iterations(1);
BENCHMARK(CrcScan)->Iterations(5);
BENCHMARK(BareCrcLoop)->Iterations(5);

const RatioMark kInstall("Installing 2,000 files, 250 MB, against curl and unzip", "Install/many", "CurlAndUnzip", 0.7);
// The limit is below the pack's size, about 125 MB, and that of the single huge file, so an
// install that holds either whole in memory misses it.
const CounterMark kMemoryMany("Peak memory in MB while installing them", "Install/many", "megabytes", 100);
const CounterMark kMemoryOne("Peak memory in MB while installing one file of 250 MB", "Install/one", "megabytes", 100);
const RatioMark kScan("The CRC scan against a bare read-and-CRC loop", "CrcScan", "BareCrcLoop", 1.2);

}  // namespace
}  // namespace vokri::bench
