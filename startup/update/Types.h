#pragma once

namespace vokri {

void RegisterUpdateTypes();

}  // namespace vokri
