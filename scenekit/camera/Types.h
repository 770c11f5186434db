#pragma once

namespace vokri {

/// Makes the camera components known by name.
void RegisterCameraTypes();

}  // namespace vokri
