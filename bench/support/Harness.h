#pragma once

// A benchmark program is a few Google Benchmark functions and the marks that they must meet. The harness has the
// `main`: it measures, prints a verdict for each mark, and fails if one is missed.
//
//     BENCHMARK(Tweens);
//     BENCHMARK(BareLoop);
//     const RatioMark kCost("10,000 tweens against a bare loop", "Tweens", "BareLoop", 4);
//     const CounterMark kHeap("Allocations in a frame", "Tweens", "allocations", 0);
//
// A ratio is taken over pairs: subject and baseline run one right after the other, in turns, so that both see the same
// machine, and each pair gives one ratio. The verdict is on the median ratio, and the spread is the interquartile range
// of the ratios as a share of that median. In each process, the first pair of a mark only warms caches and pools.
//
// Options, beside Google Benchmark's own, which every run is given (all but its filter, as each run names the benchmark
// it wants):
//   --pairs=N         pairs for each ratio in each process (10)
//   --runs=N          processes that measure, one after another, whose pairs are pooled (1)
//   --verdicts=FILE   also appends each verdict to FILE, one line of tab-separated fields:
//                     figure, median, spread, mark, met, then what the ratio is of
//   --samples=FILE    only measures, and appends each sample to FILE for the process that judges

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace vokri::bench {

/// An iteration of `subject` takes at most `limit` times the real time of one of `baseline`. Benchmarks are named as
/// registered, with their arguments ("Tweens/10000").
struct RatioMark {
    RatioMark(std::string title, std::string subject, std::string baseline, double limit);
};

/// A counter that `subject` sets is at most `limit` in every run of it.
struct CounterMark {
    CounterMark(std::string title, std::string subject, std::string counter, double limit);
};

/// How often this thread has called `operator new`.
uint64_t Allocations();

}  // namespace vokri::bench
