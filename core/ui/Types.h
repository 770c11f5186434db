#pragma once

namespace vokri {

void RegisterUiTypes();

}  // namespace vokri
