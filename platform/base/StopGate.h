#pragma once

#include <mutex>
#include <stop_token>

namespace vokri::engine {

/// A stop flag for a worker that changes files. The worker makes each change inside `Pass`; once `Stop` has returned
/// none is under way and none will follow, so the owner may delete or reuse the files without joining the worker.
class StopGate {
public:
    void Stop() {
        m_source.request_stop();
        const std::lock_guard lock(m_mutex);
    }

    bool IsStopped() const { return m_source.stop_requested(); }
    std::stop_token Token() const { return m_source.get_token(); }

    /// Runs `change` unless the gate is stopped, and says whether it ran. `Stop` waits for it, so keep it short.
    template <class Change>
    bool Pass(Change&& change) {
        const std::lock_guard lock(m_mutex);
        if (IsStopped()) return false;
        change();
        return true;
    }

private:
    std::stop_source m_source;
    std::mutex m_mutex;
};

}  // namespace vokri::engine
