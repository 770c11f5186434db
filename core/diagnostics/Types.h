#pragma once

namespace vokri {

/// Also arranges for `DefineUtil::OnLoad` to run before the first scene.
void RegisterDiagnosticsTypes();

}  // namespace vokri
