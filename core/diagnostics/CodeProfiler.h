#pragma once

#include <string_view>

/// A stopwatch that writes time stamps and the durations of named samples to the log. Its times line up with the
/// engine's unscaled clock. While it is stopped, only `StartWatch` does anything. Main thread only.
namespace vokri::CodeProfiler {

/// Stops a running watch first, and forgets unfinished samples.
void StartWatch();
void StopWatch();

/// A key that is already being sampled keeps its first begin.
void BeginSample(std::string_view key);
void EndSample(std::string_view key);

/// Logs the time since the previous call, or since the start.
void LogTime(std::string_view key);

}  // namespace vokri::CodeProfiler
