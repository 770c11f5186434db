#pragma once

namespace vokri {

void RegisterContentLoadingTypes();

}  // namespace vokri
