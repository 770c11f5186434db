/*
 * Enters the layered sound manager and the simple music player in the engine's type registry.
 */
#include "core/audio/Types.h"

#include "core/audio/LayeredSoundManager.h"
#include "core/audio/MusicManage.h"

namespace vokri {

void RegisterAudioTypes() {
    engine::TypeRegistry::Register<LayeredSoundManager, MusicManage>();
}

}  // namespace vokri
