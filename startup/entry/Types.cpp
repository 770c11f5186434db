#include "startup/entry/Types.h"

#include "startup/entry/AppMain.h"
#include "startup/entry/AppMainMin.h"
#include "startup/entry/HandOverGate.h"
#include "startup/entry/RestartScene.h"
#include "startup/entry/UIStartRoot.h"
#include "startup/entry/UIStartRootMin.h"

namespace vokri {

void RegisterEntryTypes() {
    using namespace GameBase;
    engine::TypeRegistry::Register<ScriptTool::LuaBehaviour, AppMain, AppMainMin, UIStartRoot, UIStartRootMin,
                                   HandOverGate, RestartScene, RestartSceneMin>();
}

}  // namespace vokri
