#pragma once

namespace vokri {

/// Makes the UI tweens and springs known by name.
void RegisterUITweenTypes();

}  // namespace vokri
