#pragma once

#include <chrono>
#include <thread>

namespace vokri::test {

/// Polls `condition` until it holds, and answers whether it did before the deadline.
/// The deadline is generous on purpose: only a failing test ever reaches it.
template <class Condition>
[[nodiscard]] bool WaitUntil(Condition&& condition, std::chrono::duration<double> limit = std::chrono::seconds(30)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace vokri::test
