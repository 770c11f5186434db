#pragma once

#include "platform/scene/Component.h"

namespace vokri::GameBase {

/// The whole of the scene "RestartScene". By the time it is created the game's objects are gone, so it can let go of
/// all cached content before it loads "StartUpScene".
class RestartScene final : public engine::Component {
protected:
    void OnCreate() override;
};

/// The same on the way to "StartUpSceneMin".
class RestartSceneMin final : public engine::Component {
protected:
    void OnCreate() override;
};

}  // namespace vokri::GameBase
