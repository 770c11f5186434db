#pragma once

#include "core/Types.h"
#include "platform/content/BuiltIn.h"
#include "tests/support/UiTest.h"
#include "uikit/Types.h"

namespace vokri::test {

/// Opens one of the sample's gallery scenes, which must log no error.
class GalleryTest : public UiTest {
protected:
    explicit GalleryTest(const std::string& scene) {
        RegisterCoreTypes();
        RegisterUIKitTypes();
        engine::BuiltIn::Open(SAMPLE_PACKAGE);
        world.LoadScene(scene);
        Frames(3);
        events = engine::EventSystem::Current();
    }
    ~GalleryTest() override { EXPECT_THAT(log.Errors(), testing::IsEmpty()); }
};

}  // namespace vokri::test
