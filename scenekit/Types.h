#pragma once

namespace vokri {

/// Makes the scene kit's types known by name, so that content can use them. Harmless to repeat.
void RegisterSceneKitTypes();

}  // namespace vokri
