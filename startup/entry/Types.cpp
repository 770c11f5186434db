#include "startup/entry/Types.h"

#include "startup/entry/AppMain.h"
#include "startup/entry/AppMainMin.h"
#include "startup/entry/HandOverGate.h"
#include "startup/entry/RestartScene.h"

namespace vokri {

void RegisterEntryTypes() {
    using namespace GameBase;
    engine::TypeRegistry::Register<ScriptTool::LuaBehaviour, AppMain, AppMainMin, HandOverGate, RestartScene,
                                   RestartSceneMin>();
}

}  // namespace vokri
