/*
 * Hands out tokens from an atomic counter that starts at 1, so threads get distinct ones and 0
 * stays `None`.
 */
#include "platform/base/Event.h"

#include <atomic>

namespace vokri::engine {

ListenerToken NewListenerToken() {
    static std::atomic<uint64_t> last = 0;
    return ListenerToken(++last);
}

}  // namespace vokri::engine
