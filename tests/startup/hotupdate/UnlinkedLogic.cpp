// Logic built without -Wl,--no-undefined that calls a function which no library defines.

#include "platform/content/CodeModule.h"

namespace tally {
struct Counter {
    static void Missing();
};
}  // namespace tally

void VokriRegisterModule(vokri::engine::CodeModule&) {
    tally::Counter::Missing();
}
