/*
 * Polls the hand-over flag every frame, and disables itself before it activates the target, so
 * that this happens once.
 */
#include "startup/entry/HandOverGate.h"

#include "startup/entry/LuaBehaviour.h"

namespace vokri::GameBase {

void HandOverGate::Describe(engine::Type<HandOverGate>& type) {
    type.Base<Component>().Field("target", &HandOverGate::target);
}

void HandOverGate::OnFrame() {
    if (!ScriptTool::LuaBehaviour::g_bStartLua) return;
    SetEnabled(false);
    target->SetActive(true);
}

}  // namespace vokri::GameBase
