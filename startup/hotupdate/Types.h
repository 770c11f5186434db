#pragma once

namespace vokri {

void RegisterHotUpdateTypes();

}  // namespace vokri
