#pragma once

#include <atomic>
#include <exception>
#include <memory>
#include <optional>

#include "platform/base/ThreadPool.h"

namespace vokri::engine {

/// Computes one value on the thread pool. A routine can wait for it; dropping it abandons the result.
template <class Result>
class Job {
public:
    /// `work` must own all that it touches.
    template <class Work>
    explicit Job(Work work) {
        ThreadPool::Run([record = m_record, work = std::move(work)]() mutable {
            try {
                record->result.emplace(work());
            } catch (...) {
                record->failure = std::current_exception();
            }
            record->done.store(true, std::memory_order_release);
        });
    }

    bool IsDone() const { return m_record->done.load(std::memory_order_acquire); }

    /// Once, after `IsDone`. Throws what the work threw.
    Result Take() {
        if (m_record->failure) std::rethrow_exception(std::move(m_record->failure));
        return std::move(*m_record->result);
    }

private:
    struct Record {
        std::optional<Result> result;
        std::exception_ptr failure;
        std::atomic<bool> done = false;
    };

    std::shared_ptr<Record> m_record = std::make_shared<Record>();
};

}  // namespace vokri::engine
