#pragma once

namespace vokri {

/// Makes the scroll rect, the recycling lists and the drop-down known by name.
void RegisterScrollTypes();

}  // namespace vokri
