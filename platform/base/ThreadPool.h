#pragma once

#include <cstddef>
#include <functional>

/// The process's worker threads. The pool grows whenever every thread is busy, so a job that blocks delays no other.
/// A thread that finds no work for some seconds ends.
///
/// Jobs are not joined. When the process exits, the running ones get a moment to finish and are then left behind, so
/// a job must touch only what it shares ownership of, and statics that are never destroyed.
namespace vokri::engine::ThreadPool {

/// Starts `job` at once on another thread. What it throws is logged. Any thread may call this.
void Run(std::function<void()> job);

/// Busy and idle threads together.
size_t ThreadCount();

}  // namespace vokri::engine::ThreadPool
