/*
 * Adds the component types listed below to the type registry in a single call.
 */
#include "platform/device/Types.h"

#include "platform/device/AudioSource.h"
#include "platform/device/DebugTools.h"
#include "platform/device/VideoPlayer.h"

namespace vokri::engine {

void RegisterDeviceTypes() {
    TypeRegistry::Register<AudioSource, UiAutomationAgent, VideoPlayer>();
}

}  // namespace vokri::engine
