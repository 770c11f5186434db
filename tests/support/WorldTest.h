#pragma once

#include <gmock/gmock.h>

#include "platform/scene/World.h"
#include "tests/support/LogCapture.h"

namespace vokri::test {

/// The fixture of tests that run frames. The platform's types are registered, and the world is shut down at the end.
/// The frame loop swallows exceptions, so a test fails if one was logged and not acknowledged with `log.Clear()`.
class WorldTest : public testing::Test {
protected:
    WorldTest();
    ~WorldTest() override;

    void Frames(int count, float seconds = 0.02f);
    /// Runs frames until `done` holds, pausing between them for workers. False after 30 seconds of real time.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& done, float secondsPerFrame = 0.02f);

    /// Instantiates a template given as JSON, keeping its name.
    Ref<engine::SceneObject> Spawn(std::string_view json, const Ref<engine::Transform>& parent = nullptr);
    /// A new object with one component.
    template <class T>
    Ref<T> Make(std::string name = "Object", const Ref<engine::Transform>& parent = nullptr) {
        return engine::SceneObject::Create(std::move(name), parent)->AddComponent<T>();
    }

    engine::World& world = engine::World::Get();
    LogCapture log;
    /// What `Spawn` resolves asset paths to.
    std::unordered_map<std::string, Ref<engine::Entity>> assets;
};

}  // namespace vokri::test
