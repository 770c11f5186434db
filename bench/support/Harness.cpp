#include "bench/support/Harness.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <vector>

namespace vokri::bench {
namespace {

thread_local uint64_t t_allocations = 0;

struct Figures {
    double seconds = 0;
    std::map<std::string, double> counters;
};
using Results = std::map<std::string, Figures>;

/// Each prints its line and says whether it is met. A benchmark that failed, or was left out, makes it throw.
std::vector<std::pair<std::string, std::function<bool(const Results&)>>>& Marks() {
    static std::remove_reference_t<decltype(Marks())> marks;
    return marks;
}

std::string Duration(double seconds) {
    if (seconds >= 1e-3) return fmt::format("{:.1f} ms", seconds * 1e3);
    return seconds >= 1e-6 ? fmt::format("{:.1f} us", seconds * 1e6) : fmt::format("{:.1f} ns", seconds * 1e9);
}

class Collector : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) fmt::print("{}: {}\n", run.benchmark_name(), run.error_message);
            failed |= run.error_occurred;
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;

            const std::string& arguments = run.run_name.args;
            const double seconds = run.real_accumulated_time / run.iterations;
            const std::string name = run.run_name.function_name + (arguments.empty() ? "" : "/" + arguments);
            Figures& figures = results.try_emplace(name, Figures{seconds}).first->second;
            figures.seconds = std::min(figures.seconds, seconds);
            for (const auto& [counter, value] : run.counters)
                figures.counters[counter] = std::max<double>(figures.counters[counter], value);
        }
    }

    Results results;
    bool failed = false;
};

}  // namespace

RatioMark::RatioMark(std::string title, std::string subject, std::string baseline, double limit) {
    Marks().emplace_back(title, [=](const Results& results) {
        const double own = results.at(subject).seconds, base = results.at(baseline).seconds;
        fmt::print("{} / {} = {:.2f} (at most {})", Duration(own), Duration(base), own / base, limit);
        return own / base <= limit;
    });
}

CounterMark::CounterMark(std::string title, std::string subject, std::string counter, double limit) {
    Marks().emplace_back(title, [=](const Results& results) {
        const double value = results.at(subject).counters.at(counter);
        fmt::print("{:.4g} (at most {})", value, limit);
        return value <= limit;
    });
}

uint64_t Allocations() {
    return t_allocations;
}

}  // namespace vokri::bench

// The sanitizers bring allocators of their own, and nothing is measured under them.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
[[gnu::noinline]] void* operator new(size_t size) {
    ++vokri::bench::t_allocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}
#endif

int main(int argc, char** argv) {
    using namespace vokri::bench;

    std::string repetitions = "--benchmark_repetitions=3";
    std::vector<char*> arguments(argv, argv + argc);
    arguments.insert(arguments.begin() + 1, repetitions.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 2;

    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    bool allMet = !collector.failed;
    for (const auto& [title, check] : Marks()) {
        fmt::print("{:<68} ", title);
        bool met = false;
        try {
            met = check(collector.results);
        } catch (const std::out_of_range&) {
            fmt::print("not measured");
        }
        fmt::print("{}\n", met ? "" : "  MISSED");
        allMet &= met;
    }
    return allMet ? 0 : 1;
}
