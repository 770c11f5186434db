#pragma once

namespace vokri {

/// Makes the UI kit's types known by name, so that content can use them. Harmless to repeat.
void RegisterUIKitTypes();

}  // namespace vokri
