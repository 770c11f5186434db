#pragma once

// A benchmark program is a few Google Benchmark functions and the marks that they must meet. The harness has the
// `main`: it runs them, prints each figure beside its baseline from the same run, and fails if a mark is missed.
//
//     BENCHMARK(Tweens);
//     BENCHMARK(BareLoop);
//     const RatioMark kCost("10,000 tweens against a bare loop", "Tweens", "BareLoop", 4);
//     const CounterMark kHeap("Allocations in a frame", "Tweens", "allocations", 0);

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace vokri::bench {

/// An iteration of `subject` takes at most `limit` times the real time of one of `baseline`. Benchmarks are named as
/// registered, with their arguments ("Tweens/10000"). The fastest of three repetitions counts.
struct RatioMark {
    RatioMark(std::string title, std::string subject, std::string baseline, double limit);
};

/// A counter that `subject` sets is at most `limit` in every repetition.
struct CounterMark {
    CounterMark(std::string title, std::string subject, std::string counter, double limit);
};

/// How often this thread has called `operator new`.
uint64_t Allocations();

}  // namespace vokri::bench
