#pragma once

namespace vokri {

/// Makes the networking types known by name, so that content can use them. Harmless to repeat.
void RegisterNetworkTypes();

}  // namespace vokri
