#pragma once

#include "platform/content/Texture.h"

namespace vokri::engine {

/// Draws what the last frame showed into memory; it needs no window. `Pixel(x, y)` takes screen coordinates.
/// The caller owns the picture.
Ref<Texture2D> TakeScreenshot();

/// The same as a PNG file, whose folder is created. Throws `IoError`.
void SaveScreenshot(const std::string& path);

}  // namespace vokri::engine
