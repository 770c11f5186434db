#pragma once

namespace vokri {

void RegisterTimersTypes();

}  // namespace vokri
