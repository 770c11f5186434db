#pragma once

#include "platform/scene/Component.h"

namespace vokri::GameBase {

/// Lets scene content wait for the hand-over: activates `target` once `g_bStartLua` is set.
/// An app puts its `LoadDll` there, so that its logic finds consent given and the content up to date.
class HandOverGate final : public engine::Component {
public:
    static void Describe(engine::Type<HandOverGate>& type);

    Ref<engine::SceneObject> target;

protected:
    void OnFrame() override;
};

}  // namespace vokri::GameBase
