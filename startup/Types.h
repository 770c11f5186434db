#pragma once

namespace vokri {

/// Makes the start-up types known by name, so that content can use them. Harmless to repeat.
void RegisterStartupTypes();

}  // namespace vokri
