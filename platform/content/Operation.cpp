/*
 * Drives a content routine to its end and records the outcome. `Start` detaches `Run`, whose
 * parameters keep the operation and its work alive until the listeners have been called.
 */
#include "platform/content/Operation.h"

#include "platform/base/Log.h"
#include "platform/base/Math.h"

namespace vokri::engine {

void Operation::Start(std::shared_ptr<Operation> operation, Routine work) {
    StartDetachedRoutine(Run(std::move(operation), std::move(work)));
}

void Operation::Advance(float fraction) {
    // A lower fraction, or NaN, fails this comparison and changes nothing.
    if (fraction > m_fraction) m_fraction = Clamp01(fraction);
}

Routine Operation::Run(std::shared_ptr<Operation> operation, Routine work) {
    co_await NextFrame();
    try {
        co_await work;
        operation->m_status = Status::Succeeded;
        operation->m_fraction = 1;
    } catch (const std::exception& error) {
        operation->m_status = Status::Failed;
        Log::Error(error.what());
    }
    // Listeners often hold the operation; letting go of them breaks that ring.
    std::exchange(operation->completed, {})();
}

}  // namespace vokri::engine
