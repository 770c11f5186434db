#pragma once

namespace vokri {

void RegisterBehaviourTypes();

}  // namespace vokri
