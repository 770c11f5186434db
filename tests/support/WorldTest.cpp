/*
 * Steps the world frame by frame for tests and builds scene objects from JSON.
 */
#include "tests/support/WorldTest.h"

#include "platform/Types.h"
#include "platform/content/Template.h"
#include "tests/support/WaitUntil.h"

namespace vokri::test {

using namespace engine;

WorldTest::WorldTest() {
    RegisterPlatformTypes();
}

WorldTest::~WorldTest() {
    // Shutting down comes first so that exceptions logged during teardown are checked too.
    world.Shutdown();
    EXPECT_THAT(log.Exceptions(), testing::IsEmpty());
}

void WorldTest::Frames(int count, float seconds) {
    for (int i = 0; i < count; ++i) world.Step(seconds);
}

bool WorldTest::StepUntil(const std::function<bool()>& done, float secondsPerFrame) {
    // No frame runs if `done` holds already.
    return done() || WaitUntil([&] {
               world.Step(secondsPerFrame);
               return done();
           });
}

Ref<SceneObject> WorldTest::Spawn(std::string_view json, const Ref<Transform>& parent) {
    const Ref<SceneObject> original =
        ReadTemplate(json, "test", [&](const std::string& path, const TypeInfo&) { return assets[path]; });
    const Ref<SceneObject> object = Instantiate(original, parent);
    // An object may destroy itself while it is being created, hence the check.
    if (object) object->SetName(original->Name());
    DestroyImmediate(original);
    return object;
}

}  // namespace vokri::test
