#pragma once

#include <memory>
#include <string>

#include "platform/base/Event.h"
#include "platform/scene/Routine.h"

namespace vokri::engine {

/// Content work that ends in a later frame, whether or not anyone still holds it. A routine can wait for it.
class Operation {
public:
    /// Runs `work` from the next frame on. What it throws is logged and fails the operation.
    static void Start(std::shared_ptr<Operation> operation, Routine work);

    bool IsDone() const { return m_status != Status::Running; }
    bool Succeeded() const { return m_status == Status::Succeeded; }

    /// From 0 to 1; it never falls.
    float Fraction() const { return m_fraction; }
    void Advance(float fraction);

    /// Raised once, when the status and the result are in place.
    Event<> completed;

private:
    enum class Status { Running, Succeeded, Failed };

    static Routine Run(std::shared_ptr<Operation> operation, Routine work);

    Status m_status = Status::Running;
    float m_fraction = 0;
};

/// An operation that gives something. `result` stays empty unless it succeeds.
template <class Result>
struct Loading : Operation {
    Result result{};
};

}  // namespace vokri::engine
