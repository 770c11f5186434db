#pragma once

namespace vokri {

void RegisterSortingTypes();

}  // namespace vokri
