#pragma once

#include <mutex>
#include <shared_mutex>
#include <stop_token>

namespace vokri::engine {

/// A stop flag for workers that change files. A worker makes each change inside `Pass`; once `Stop` has returned
/// none is under way and none will follow, so the owner may delete or reuse the files without joining them.
class StopGate {
public:
    void Stop() {
        m_source.request_stop();
        const std::lock_guard lock(m_mutex);
    }

    bool IsStopped() const { return m_source.stop_requested(); }
    std::stop_token Token() const { return m_source.get_token(); }

    /// Runs `change` unless the gate is stopped, and says whether it ran. `Stop` waits for it, so keep it short.
    /// Several threads may pass at once.
    template <class Change>
    bool Pass(Change&& change) {
        const std::shared_lock lock(m_mutex);
        if (IsStopped()) return false;
        change();
        return true;
    }

private:
    std::stop_source m_source;
    std::shared_mutex m_mutex;
};

}  // namespace vokri::engine
