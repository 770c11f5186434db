/*
 * Holds the one debug console and the one crash reporter, each built on first use.
 */
#include "platform/device/DebugTools.h"

namespace vokri::engine {

DebugConsole& DebugConsole::Get() {
    static DebugConsole console;
    return console;
}

CrashReporter& CrashReporter::Get() {
    static CrashReporter reporter;
    return reporter;
}

}  // namespace vokri::engine
