/*
 * Checks the widget gallery as a user would see it: each graphic has something to draw, and
 * controls react to a click or a drag. Objects are found by path in the scene that the base class
 * has loaded, and input goes through its event system.
 */
#include "platform/ui/graphics/Text.h"
#include "tests/sample/GalleryTest.h"
#include "uikit/input/UIDynamicJoystick.h"

namespace vokri::DudoDod::UIWidgetKit {
namespace {

using namespace engine;
using test::Near;

class GalleryWidgets : public test::GalleryTest {
protected:
    GalleryWidgets() : GalleryTest("GalleryWidgets") {}

    static Ref<Text> TextAt(std::string_view path) { return SceneObject::Find(path)->GetComponent<Text>(); }
};

TEST_F(GalleryWidgets, EveryVisibleGraphicHasAMesh) {
    const std::vector<Ref<Graphic>> graphics = world.FindAll<Graphic>();
    ASSERT_FALSE(graphics.empty());
    std::vector<std::string> unseen;
    for (const Ref<Graphic>& graphic : graphics)
        if (graphic->BuiltMesh().Indices().empty()) unseen.push_back(graphic->Object()->Path());
    // These two take clicks without drawing, so an empty mesh is right for them and for nothing
    // else in the scene.
    EXPECT_THAT(unseen, testing::ElementsAre("Canvas/Click area/Widget", "Canvas/Click polygon/Widget"));
}

TEST_F(GalleryWidgets, TheControlsAnswerAFinger) {
    Click(SceneObject::Find("Gray/Switch"));
    EXPECT_EQ(TextAt("Gray/Widget/Label")->GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));

    const auto joystick = SceneObject::Find("Joystick/Widget")->GetComponent<UIDynamicJoystick>();
    Press(joystick);
    MoveBy({30, 40});
    // The drag of (30, 40) is 50 long, which gives a unit vector of (0.6, 0.8).
    EXPECT_THAT(joystick->direction(), Near(Vector3(0.6f, 0.8f, 0)));
    Release();

    EXPECT_EQ(TextAt("Toggle/Label")->GetText(), "Meadow");
    Click(SceneObject::Find("Drop-down/Widget/Toggle"));
    Frames(4);
    Click(SceneObject::Find("List/Content/2"));
    EXPECT_EQ(TextAt("Toggle/Label")->GetText(), "Forest");
    // Choosing an entry also removes the list.
    EXPECT_FALSE(SceneObject::Find("List"));
}

}  // namespace
}  // namespace vokri::DudoDod::UIWidgetKit
