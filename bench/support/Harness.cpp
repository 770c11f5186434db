/*
 * Runs the registered benchmarks, compares their figures with the marks and prints a table of
 * verdicts. Marks are declared as global objects in the benchmark files, whose constructors fill
 * `Marks()` before `main` begins. `Measurement` then runs the benchmarks through Google Benchmark,
 * with `Collector` as the reporter, and yields `Samples` indexed like the marks; `Report` has
 * `Judge` turn them into verdicts. With `--runs` above 1 the program starts itself that many
 * times, and each process appends its samples to a file that the parent reads. The replaced
 * `operator new` counts allocations for the benchmarks.
 */
#include "bench/support/Harness.h"

#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <optional>
#include <vector>

#include "platform/base/Sanitizer.h"

namespace vokri::bench {
namespace {

// One count for each thread, so it needs no atomics, and what other threads allocate does not
// disturb a benchmark that reads its own.
thread_local uint64_t t_allocations = 0;

/// A counter mark has no baseline.
struct Mark {
    std::string title, subject, baseline, counter;
    double limit;
};

std::vector<Mark>& Marks() {
    // A local static exists from the first call on, so marks can register from any file, whatever
    // order the globals are constructed in.
    static std::vector<Mark> marks;
    return marks;
}

/// One pair of a ratio mark, or one run's counter for a counter mark (with no baseline).
struct Sample {
    double subject = 0, baseline = 0;
};
/// By mark, in the order of `Marks()`.
using Samples = std::vector<std::vector<Sample>>;

struct Figures {
    double seconds = 0;
    std::map<std::string, double> counters;
};

// Picks the unit by size: 0.0025 gives "2.5 ms" and 4.2e-8 gives "42.0 ns". Times of a second and
// more stay in milliseconds.
std::string Duration(double seconds) {
    if (seconds >= 1e-3) return fmt::format("{:.1f} ms", seconds * 1e3);
    return seconds >= 1e-6 ? fmt::format("{:.1f} us", seconds * 1e6) : fmt::format("{:.1f} ns", seconds * 1e9);
}

/// Keeps the figures of the last run, and prints errors.
class Collector : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) fmt::print("{}: {}\n", run.benchmark_name(), run.error_message);
            // Sticks once set, so a failure in any run still shows at the end, when `last` has
            // long been replaced.
            failed |= run.error_occurred;
            // Google Benchmark also reports aggregates, such as means over repetitions. Those are
            // passed over, as they are not runs of their own.
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            // The accumulated time covers all iterations, so it is divided to give seconds for
            // one.
            last = Figures{run.real_accumulated_time / static_cast<double>(run.iterations), {}};
            for (const auto& [counter, value] : run.counters) last->counters[counter] = value;
        }
    }

    std::optional<Figures> last;
    bool failed = false;
};

/// Matches the benchmark as registered, whatever options Google Benchmark adds to its name ("/real_time").
std::string FilterFor(const std::string& name) {
    std::string escaped;
    for (const char c : name) {
        // Names are matched literally, so characters with a meaning in a regular expression get a
        // backslash.
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) escaped += '\\';
        escaped += c;
    }
    // The anchors keep `TakeOldest/10` from matching `TakeOldest/100000` as well, while the
    // optional part still lets `MessagesToAListener/real_time` through.
    return "^" + escaped + "(/(iterations|min_time|repeats|threads|real_time|process_time|manual_time)[^/]*)*$";
}

/// Runs the marks' benchmarks in this process.
class Measurement {
public:
    explicit Measurement(int pairs) : m_pairs(pairs) {}

    Samples Take() {
        Samples samples(Marks().size());
        // Ratio marks go first, because their runs leave counters behind in `m_counters` that the
        // second loop can use without running the benchmark again.
        for (size_t i = 0; i < Marks().size(); ++i)
            if (!Marks()[i].baseline.empty()) samples[i] = Pairs(Marks()[i]);
        for (size_t i = 0; i < Marks().size(); ++i) {
            const Mark& mark = Marks()[i];
            if (!mark.baseline.empty()) continue;
            // Still empty when no ratio mark has run this benchmark; three runs then supply the
            // counters. A counter that the benchmark does not set gives no sample, and its mark is
            // reported as not measured.
            if (m_counters[mark.subject].empty())
                for (int run = 0; run < 3; ++run) Run(mark.subject);
            for (const auto& counters : m_counters[mark.subject])
                if (const auto found = counters.find(mark.counter); found != counters.end())
                    samples[i].push_back({found->second});
        }
        return samples;
    }

    bool Failed() const { return m_collector.failed; }

private:
    std::vector<Sample> Pairs(const Mark& mark) {
        std::vector<Sample> pairs;
        // Runs one pair more than asked and drops the first as a warm-up: with 10, pairs 0 to 10
        // run and 1 to 10 are kept. The counters of the dropped pair do stay in `m_counters`.
        for (int pair = 0; pair <= m_pairs; ++pair) {
            // In turns, so that neither gains from always coming first.
            const bool subjectFirst = pair % 2 == 0;
            const std::optional<double> first = Run(subjectFirst ? mark.subject : mark.baseline);
            const std::optional<double> second = first ? Run(subjectFirst ? mark.baseline : mark.subject) : first;
            // A failed side ends the series, but the pairs gathered so far are kept.
            if (!second) break;
            // Puts the two times back into the order of subject and baseline, whichever ran first.
            if (pair > 0) pairs.push_back(subjectFirst ? Sample{*first, *second} : Sample{*second, *first});
        }
        return pairs;
    }

    /// Seconds for an iteration; nothing when the benchmark failed or does not exist.
    std::optional<double> Run(const std::string& name) {
        // Without this, a name that matches no benchmark would return the figures of the run
        // before it.
        m_collector.last.reset();
        benchmark::RunSpecifiedBenchmarks(&m_collector, FilterFor(name));
        if (!m_collector.last) return std::nullopt;
        m_counters[name].push_back(m_collector.last->counters);
        return m_collector.last->seconds;
    }

    int m_pairs;
    Collector m_collector;
    /// By benchmark, those of each of its runs.
    std::map<std::string, std::vector<std::map<std::string, double>>> m_counters;
};

void Write(const Samples& samples, const std::string& path) {
    // Appends, because the processes of one measurement write to the same file in turn. Seventeen
    // digits bring a double back exactly.
    std::ofstream file(path, std::ios::app);
    for (size_t mark = 0; mark < samples.size(); ++mark)
        for (const Sample& sample : samples[mark])
            file << fmt::format("{}\t{:.17g}\t{:.17g}\n", mark, sample.subject, sample.baseline);
    if (!file) throw std::runtime_error("Cannot write the samples to " + path);
}

void Read(const std::string& path, Samples& samples) {
    std::ifstream file(path);
    size_t mark;
    // Expects `samples` to have an entry for each mark already, since `at` throws for an index
    // beyond them. The index means the same mark in both processes because they are the same
    // program.
    for (Sample sample; file >> mark >> sample.subject >> sample.baseline;) samples.at(mark).push_back(sample);
}

/// Measures in `runs` processes of this program, one after another, and pools their samples. False if any failed.
bool MeasureApart(int runs, const std::vector<std::string>& options, Samples& samples) {
    const std::string path = std::filesystem::temp_directory_path() / fmt::format("vokri-bench-{}", getpid());
    std::filesystem::remove(path);  // Left by an earlier process of the same number.
    bool succeeded = true;
    for (int run = 0; run < runs; ++run) {
        // The child gets `--pairs` and the options of Google Benchmark but not `--runs`, so it
        // measures by itself and starts no further processes.
        std::vector<std::string> arguments = {"/proc/self/exe", "--samples=" + path};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<char*> argv;
        // These pointers lead into the strings of `arguments`, which must stay unchanged until the
        // child has been started.
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_t child;
        int status = 0;
        // Waits for each child before starting the next, so that they do not compete for the
        // processor.
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
            waitpid(child, &status, 0) != child)
            throw std::runtime_error("Cannot start another process of the benchmark");
        succeeded &= WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    Read(path, samples);
    std::filesystem::remove(path);
    return succeeded;
}

double Quantile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    // Interpolates between neighbours. For 1, 2, 3, 10 and a share of 0.75 the place is 2.25,
    // which gives 3 + 0.25 * 7 = 4.75. `values` must not be empty, or the size less one would wrap
    // around.
    const double place = share * static_cast<double>(values.size() - 1);
    const size_t below = static_cast<size_t>(place);
    const double above = below + 1 < values.size() ? values[below + 1] : values[below];
    return values[below] + (place - static_cast<double>(below)) * (above - values[below]);
}

/// Figure, median, spread, mark, met, and what the figure is of.
using Verdict = std::array<std::string, 6>;

Verdict Judge(const Mark& mark, const std::vector<Sample>& samples, bool& met) {
    const std::string limit = fmt::format("{:g}", mark.limit);
    met = false;
    // A mark without samples counts as not met, so a misspelt benchmark name makes the whole
    // program report failure.
    if (samples.empty()) return {mark.title, "", "", limit, "NOT MEASURED", ""};

    std::vector<double> values, subjects, baselines;
    for (const Sample& sample : samples) {
        // Divides within each pair, whose two runs were neighbours in time, so a slow change in
        // the machine's speed largely cancels out.
        values.push_back(mark.baseline.empty() ? sample.subject : sample.subject / sample.baseline);
        subjects.push_back(sample.subject);
        baselines.push_back(sample.baseline);
    }
    if (mark.baseline.empty()) {
        // Judged by the worst run, as a median would hide a single one over the limit.
        const double highest = std::ranges::max(values);
        met = highest <= mark.limit;
        return {mark.title, fmt::format("{:.4g}", highest), "",
                limit,      met ? "yes" : "MISSED",         fmt::format("the highest of {} runs", values.size())};
    }
    const double median = Quantile(values, 0.5);
    // The middle half of the ratios relative to their median: quartiles of 1.9 and 2.1 around 2
    // give 10%. It is shown but does not decide the verdict.
    const double spread = (Quantile(values, 0.75) - Quantile(values, 0.25)) / median;
    met = median <= mark.limit;
    return {mark.title,
            fmt::format("{:.2f}", median),
            fmt::format("{:.0f}%", spread * 100),
            limit,
            met ? "yes" : "MISSED",
            fmt::format("{} against {}, {} pairs from {:.2f} to {:.2f}", Duration(Quantile(subjects, 0.5)),
                        Duration(Quantile(baselines, 0.5)), values.size(), std::ranges::min(values),
                        std::ranges::max(values))};
}

/// Prints a table of the verdicts, appends them to `path` unless it is empty, and says whether all are met.
bool Report(const Samples& samples, const std::string& path) {
    std::vector<Verdict> verdicts = {{"figure", "median", "spread", "mark", "met", "of"}};
    bool allMet = true;
    for (size_t i = 0; i < Marks().size(); ++i) {
        bool met;
        verdicts.push_back(Judge(Marks()[i], samples[i], met));
        allMet &= met;
    }

    std::array<size_t, std::tuple_size_v<Verdict>> widths{};
    for (const Verdict& verdict : verdicts)
        for (size_t column = 0; column < verdict.size(); ++column)
            widths[column] = std::max(widths[column], verdict[column].size());
    for (const Verdict& verdict : verdicts)
        fmt::print("{:<{}}  {:>{}}  {:>{}}  {:>{}}  {:<{}}  {}\n", verdict[0], widths[0], verdict[1], widths[1],
                   verdict[2], widths[2], verdict[3], widths[3], verdict[4], widths[4], verdict[5]);

    if (!path.empty()) {
        std::ofstream file(path, std::ios::app);
        // Skips the row of headings, so that the verdicts of several calls can gather in one file.
        for (auto verdict = verdicts.begin() + 1; verdict != verdicts.end(); ++verdict)
            for (size_t column = 0; column < verdict->size(); ++column)
                file << (*verdict)[column] << (column + 1 < verdict->size() ? '\t' : '\n');
    }
    return allMet;
}

}  // namespace

RatioMark::RatioMark(std::string title, std::string subject, std::string baseline, double limit) {
    Marks().push_back({std::move(title), std::move(subject), std::move(baseline), {}, limit});
}

// The empty baseline is what tells a counter mark from a ratio mark everywhere else here.
CounterMark::CounterMark(std::string title, std::string subject, std::string counter, double limit) {
    Marks().push_back({std::move(title), std::move(subject), {}, std::move(counter), limit});
}

// A running total for the calling thread. Callers take the difference between two calls.
uint64_t Allocations() {
    return t_allocations;
}

}  // namespace vokri::bench

// The sanitizers bring allocators of their own, and nothing is measured under them.
#if !VOKRI_ADDRESS_SANITIZER && !VOKRI_THREAD_SANITIZER
[[gnu::noinline]] void* operator new(size_t size) {
    ++vokri::bench::t_allocations;
    // `malloc(0)` may return null, but `new` has to return a real address for a size of 0, so at
    // least one byte is requested.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

// The compiler may call this form when it knows the size. It has to be replaced along with the
// other, since both free memory that came from `malloc`.
[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}
#endif

// Exits with 0 when every benchmark ran and every mark is met, 1 when one failed or missed, and 2
// for bad arguments. With `--samples` nothing is judged, so a child process returns 1 for a failed
// benchmark but not for a missed mark.
int main(int argc, char** argv) {
    using namespace vokri::bench;

    int pairs = 10, runs = 1;
    std::string samplesPath, verdictsPath;
    // Google Benchmark's own, which each process of the measurement is given.
    std::vector<std::string> options;
    std::vector<char*> arguments = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const auto value = [&](std::string_view option) -> std::optional<std::string> {
            if (!argument.starts_with(option)) return std::nullopt;
            return std::string(argument.substr(option.size()));
        };
        if (const auto text = value("--pairs=")) {
            pairs = std::atoi(text->c_str());
        } else if (const auto text = value("--runs=")) {
            runs = std::atoi(text->c_str());
        } else if (const auto text = value("--samples=")) {
            samplesPath = *text;
        } else if (const auto text = value("--verdicts=")) {
            verdictsPath = *text;
        } else {
            // Whatever is not an option of this program goes to Google Benchmark, here and in the
            // child processes.
            arguments.push_back(argv[i]);
            options.emplace_back(argument);
        }
    }
    // `atoi` gives 0 for text that is not a number, so that is turned away here too.
    if (pairs < 1 || runs < 1) {
        fmt::print(stderr, "--pairs and --runs take a number from 1\n");
        return 2;
    }
    // `--pairs` was taken out of the arguments above, so it is put back for the child processes.
    options.push_back(fmt::format("--pairs={}", pairs));

    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 2;

    Samples samples(Marks().size());
    bool succeeded = true;
    if (runs > 1) {
        succeeded = MeasureApart(runs, options, samples);
    } else {
        Measurement measurement(pairs);
        samples = measurement.Take();
        succeeded = !measurement.Failed();
        if (!samplesPath.empty()) {
            Write(samples, samplesPath);
            return succeeded ? 0 : 1;
        }
    }
    // `Report` comes first in the condition, so the table is printed even when a benchmark has
    // failed.
    return Report(samples, verdictsPath) && succeeded ? 0 : 1;
}
