#pragma once

namespace vokri {

void RegisterEntryTypes();

}  // namespace vokri
