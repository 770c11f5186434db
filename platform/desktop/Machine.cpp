/*
 * Gathers the description of the computer from `uname` and SDL in one call.
 */
#include "platform/desktop/Machine.h"

#include <SDL.h>
#include <sys/utsname.h>

namespace vokri::engine {

SystemInfo DescribeMachine() {
    // Zeroed first, so that the names are empty texts if `uname` fails.
    utsname names{};
    uname(&names);
    return {.processorType = names.machine,
            .processorCount = SDL_GetCPUCount(),
            .memoryMegabytes = SDL_GetSystemRAM(),
            .graphicsDeviceName = "software",
            .deviceName = names.nodename,
            .deviceModel = std::string(names.sysname) + " " + names.release,
            .deviceType = "Desktop"};
}

}  // namespace vokri::engine
