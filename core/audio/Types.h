#pragma once

namespace vokri {

void RegisterAudioTypes();

}  // namespace vokri
