#include "platform/base/ThreadPool.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/base/Log.h"

namespace vokri::engine::ThreadPool {
namespace {

using Job = std::function<void()>;

constexpr std::chrono::seconds kIdleLifetime{10};
constexpr std::chrono::milliseconds kGraceAtExit{100};

class Pool {
public:
    static Pool& Get() {
        static Pool& pool = []() -> Pool& {
            std::atexit([] { Get().Drain(); });
            return *new Pool;
        }();
        return pool;
    }

    void Run(Job job) {
        const std::lock_guard lock(m_mutex);
        // The thread comes first: if the system has none to give, the caller gets the failure and nothing is queued.
        if (m_jobs.size() + m_busy >= m_threads) {
            std::thread([this] { Work(); }).detach();
            ++m_threads;
        }
        m_jobs.push_back(std::move(job));
        m_wake.notify_one();
    }

    size_t ThreadCount() {
        const std::lock_guard lock(m_mutex);
        return m_threads;
    }

private:
    void Work() {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait_for(lock, kIdleLifetime, [this] { return !m_jobs.empty() || m_exiting; });
            if (m_jobs.empty()) break;
            Job job = std::move(m_jobs.front());
            m_jobs.pop_front();
            ++m_busy;
            lock.unlock();
            Guarded(job);
            job = nullptr;  // What it captured may use the pool while it is destroyed.
            lock.lock();
            --m_busy;
        }
        --m_threads;
        m_threadEnded.notify_all();
    }

    void Drain() {
        std::unique_lock lock(m_mutex);
        m_exiting = true;
        m_wake.notify_all();
        m_threadEnded.wait_for(lock, kGraceAtExit, [this] { return m_threads == 0; });
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_threadEnded;
    std::deque<Job> m_jobs;
    size_t m_threads = 0;
    size_t m_busy = 0;
    bool m_exiting = false;
};

}  // namespace

void Run(std::function<void()> job) {
    Pool::Get().Run(std::move(job));
}

size_t ThreadCount() {
    return Pool::Get().ThreadCount();
}

}  // namespace vokri::engine::ThreadPool
