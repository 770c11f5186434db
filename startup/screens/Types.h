#pragma once

namespace vokri {

/// Also lets the SDK command channel open the privacy dialog.
void RegisterScreenTypes();

}  // namespace vokri
