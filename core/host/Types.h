#pragma once

namespace vokri {

void RegisterHostTypes();

}  // namespace vokri
