#pragma once

namespace vokri {

void RegisterBusTypes();

}  // namespace vokri
