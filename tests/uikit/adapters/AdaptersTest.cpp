/*
 * Checks how a canvas root, its panel and the widgets on it lay themselves out as the screen and
 * its safe area change. The fixture spawns the canvas and runs no frame afterwards, so a test can
 * still alter the template's settings before the adapters first act. Resize reports a new screen
 * and runs the one frame in which they respond. Sizes and positions are in canvas units, anchors
 * in fractions of the parent.
 */
#include "core/Types.h"
#include "core/ui/UIAdapterManager.h"
#include "platform/content/Template.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "tests/support/DeviceTest.h"
#include "tests/support/Matchers.h"
#include "uikit/Types.h"
#include "uikit/adapters/AutoAdapter.h"
#include "uikit/adapters/UIMultiResolutionAdapter.h"
#include "uikit/adapters/UIPanelAdapter.h"
#include "uikit/adapters/UIRootAdapter.h"
#include "uikit/adapters/UIWidgetApplier.h"

namespace vokri::DudoDod::UIWidgetKit {
namespace {

using namespace engine;
using namespace GameBase::GameTools;
using test::Near;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr char kCanvas[] = R"({"name": "Root", "components": [{"RectTransform": {}}, {"Canvas": {}},
    {"CanvasScaler": {"referenceResolution": [800, 600]}}, {"UIRootAdapter": {}}], "children": [
    {"name": "Panel", "components": [
        {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}, {"UIPanelAdapter": {}}]}]})";

/// A root of 1600 x 720 units on a 2400 x 1080 screen. Its panel gives up 80 units on the left, 40 on the right,
/// 72 at the bottom and 36 at the top.
class Adapters : public test::DeviceTest {
protected:
    Adapters() {
        RegisterCoreTypes();
        RegisterUIKitTypes();
        // The area ends at (2340, 1026), which leaves 60 pixels on the right and 54 at the top. At
        // 1.5 pixels to a unit, the left border of 120 is 80 units and the right one 40.
        Resize(2400, 1080, Rect{120, 108, 2220, 918});
        Adopt(Spawn(kCanvas));
    }

    // A test that replaces the scene calls this again, because `root` and `panel` still refer to
    // the old objects.
    void Adopt(const Ref<SceneObject>& canvas) {
        root = canvas->GetComponent<UIRootAdapter>();
        panel = canvas->GetComponentInChildren<UIPanelAdapter>();
    }

    void Resize(int width, int height, std::optional<Rect> safeArea = {}) {
        Screen::ReportSize(width, height);
        Screen::ReportSafeArea(safeArea);
        Frames(1);
    }

    /// 1280 x 100 at (10, 20) on the panel, with that component.
    Ref<RectTransform> Widget(const std::string& component) {
        const std::string rect = R"({"RectTransform": {"sizeDelta": [1280, 100], "anchoredPosition": [10, 20]}})";
        return Spawn(R"({"name": "Widget", "components": [)" + rect + ", " + component + "]}", panel->GetTransform())
            ->GetComponent<RectTransform>();
    }

    Vector2 RootSize() const { return root->rectTransform()->Size(); }
    Vector4 PanelAnchors() const { return {panel->rectTransform()->AnchorMin(), panel->rectTransform()->AnchorMax()}; }

    Ref<UIRootAdapter> root;
    Ref<UIPanelAdapter> panel;
};

TEST_F(Adapters, TheRootKeepsTheWholeDesignOnTheScreen) {
    Frames(1);
    EXPECT_THAT(RootSize(), Near(Vector2(1600, 720)));
    // The root holds 1280 x 720 units, or 720 x 1280 when upright. Here the width decides: 1024 /
    // 1280 is 0.8 pixels to a unit, and 768 / 0.8 gives 960.
    Resize(1024, 768);
    EXPECT_THAT(RootSize(), Near(Vector2(1280, 960)));
    Resize(1080, 2400);
    EXPECT_THAT(RootSize(), Near(Vector2(720, 1600)));

    // With the service at work, a new root need not wait for a rebuild.
    EXPECT_THAT(Spawn(kCanvas)->GetComponent<RectTransform>()->Size(), Near(Vector2(720, 1600)));

    // With both switches off, the upright width of 720 stays in force: 2400 / 720 is 3.333 pixels
    // to a unit, and 1080 / 3.333 gives 324.
    root->setAllowSetMatchWidthOrHeight(false);
    root->setAllowSetReferenceResolution(false);
    Resize(2400, 1080);
    EXPECT_THAT(RootSize(), Near(Vector2(720, 324)));
}

TEST_F(Adapters, ARootWithAnotherKindOfScalerOrNoneStillAdaptsItsPanels) {
    // The template's 800 x 600 counts here. Inside takes the smaller of 2400 / 800 = 3 and 1080 /
    // 600 = 1.8, so the width is 2400 / 1.8 = 1333.333. Cover takes 3 and gets 800 x 360.
    root->canvasScaler()->SetFit(ScreenFit::Inside);
    Frames(1);
    EXPECT_THAT(RootSize(), Near(Vector2(1333.333f, 600)));
    EXPECT_THAT(PanelAnchors(), Near(Vector4(0.05f, 0.1f, 0.975f, 0.95f)));
    root->canvasScaler()->SetFit(ScreenFit::Cover);
    Frames(1);
    EXPECT_THAT(RootSize(), Near(Vector2(800, 360)));

    DestroyImmediate(root->canvasScaler());
    Resize(1280, 720);
    EXPECT_THAT(PanelAnchors(), Near(Vector4(0, 0, 1, 1)));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("has no CanvasScaler")));
}

TEST_F(Adapters, APanelFollowsTheSafeAreaOnItsChosenBordersWhileEnabled) {
    using enum AdaptBorder;
    const std::pair<AdaptBorder, Vector4> cases[] = {{None, {0, 0, 1, 1}},
                                                     {Left | Top, {0.05f, 0, 1, 0.95f}},
                                                     {Right | Bottom, {0, 0.1f, 0.975f, 1}},
                                                     {All, {0.05f, 0.1f, 0.975f, 0.95f}}};
    for (const auto& [border, anchors] : cases) {
        panel->setAdaptBorder(border);
        Frames(1);
        EXPECT_THAT(PanelAnchors(), Near(anchors));
    }
    // A disabled panel keeps the anchors it had and catches up when it is enabled again.
    panel->SetEnabled(false);
    Resize(1280, 720);
    EXPECT_NEAR(PanelAnchors().x, 0.05f, 1e-5f);
    panel->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(PanelAnchors().x, 0);

    EXPECT_EQ(Widget(R"({"UIPanelAdapter": {"m_adaptBorder": 6}})")->GetComponent<UIPanelAdapter>()->adaptBorder(),
              Left | Right);
}

TEST_F(Adapters, ThoseOfANewSceneAreServedAndLeavingDoesNotReviveTheService) {
    world.LoadScene("Next", SceneMode::Single,
                    [] { return ReadScene(std::string(R"({"objects": [)") + kCanvas + "]}", "Next"); });
    Frames(2);
    Adopt(SceneObject::Find("Root"));
    Resize(1024, 768);
    EXPECT_THAT(RootSize(), Near(Vector2(1280, 960)));

    // The service goes before the root, so the root's own teardown runs without one and must not
    // create another.
    DestroyImmediate(UIAdapterManager::Instance()->Object());
    DestroyImmediate(root->Object());
    EXPECT_FALSE(UIAdapterManager::Exists());
}

// The panel's centre lies (20, 18) from the root's, half of 80 - 40 and of 72 - 36. AlignMin
// subtracts the left and bottom insets, 10 - 80 = -70, and AlignMax adds the right and top ones,
// 10 + 40 = 50. AlignCenter and Stretch drop the widget's own offset and land on the root's
// centre. StretchMin and StretchMax enlarge the size instead: 1280 + 80 = 1360.
TEST_F(Adapters, AWidgetMakesUpForThePanelsInsetsWithoutAccumulating) {
    const std::tuple<std::string, Vector2, Vector2> cases[] = {
        {"None", {10, 20}, {1280, 100}},          {"AlignMin", {-70, -52}, {1280, 100}},
        {"AlignCenter", {-20, -18}, {1280, 100}}, {"AlignMax", {50, 56}, {1280, 100}},
        {"StretchMin", {10, 20}, {1360, 172}},    {"Stretch", {-20, -18}, {1600, 720}},
        {"StretchMax", {10, 20}, {1320, 136}},
    };
    for (const auto& [mode, position, size] : cases) {
        const Ref<RectTransform> widget = Widget(R"({"UIWidgetAdapter": {"m_horizontalAdaptMode": ")" + mode +
                                                 R"(", "m_verticalAdaptMode": ")" + mode + R"("}})");
        root->Adapt();
        EXPECT_EQ(widget->Size(), Vector2(1280, 100)) << "nothing happens before the first frame";
        Frames(1);
        // A second pass has to start from the original values again, or the insets would be added
        // twice.
        root->Adapt();
        EXPECT_THAT(widget->AnchoredPosition(), Near(position)) << mode;
        EXPECT_THAT(widget->Size(), Near(size)) << mode;
        DestroyImmediate(widget->Object());
    }
}

TEST_F(Adapters, AWidgetFollowsTheScreenAndItsSettings) {
    const Ref<RectTransform> widget = Widget(R"({"UIWidgetAdapter": {"m_horizontalAdaptMode": "AlignMin"}})");
    Frames(1);
    // One unit is one pixel here, so the left inset of 64 gives 10 - 64 = -54.
    Resize(1280, 720, Rect{64, 0, 1216, 720});
    EXPECT_THAT(widget->AnchoredPosition(), Near(Vector2(-54, 20)));
    EXPECT_EQ(widget->Driven(), DrivenValues::AnchoredX);
    // The new x counts, 100 - 64 = 36, while y stays at 20 because only x is driven.
    widget->GetComponent<UIWidgetAdapter>()->setOriginalAnchoredPosition({100, 0});
    Frames(1);
    EXPECT_THAT(widget->AnchoredPosition(), Near(Vector2(36, 20)));
}

TEST_F(Adapters, AWidgetWithoutAPanelIsReportedAndLeftAlone) {
    const Ref<UIWidgetAdapter> stray = Make<UIWidgetAdapter>("Stray", root->GetTransform());
    stray->setHorizontalAdaptMode(AdaptMode::Stretch);
    Frames(2);
    EXPECT_EQ(stray->rectTransform()->Size().x, 100);
    EXPECT_THAT(log.Errors(), ElementsAre("UIWidgetAdapter.OnEnable => Stray has no UIPanelAdapter"));
}

TEST_F(Adapters, AnApplierStretchesOnlyWhileItIsTooSmall) {
    const Ref<RectTransform> widget = Widget(R"({"UIWidgetApplier": {"m_bVertical": false}})");
    Frames(1);
    // The width of 1280 is less than the root's 1600, so it grows and x moves to the root's
    // centre. The setting leaves the height out.
    EXPECT_THAT(widget->Size(), Near(Vector2(1600, 100)));
    EXPECT_THAT(widget->AnchoredPosition(), Near(Vector2(-20, 20)));

    widget->GetComponent<UIWidgetApplier>()->setVertical(true);
    // The root is now 720 x 1600. The width returns to its original 1280, which is enough, and the
    // height grows from 100 to 1600.
    Resize(1080, 2400);
    EXPECT_THAT(widget->Size(), Near(Vector2(1280, 1600)));
    EXPECT_THAT(widget->AnchoredPosition(), Near(Vector2(0, 0)));

    Vector3 corners[3]{};
    UIWidgetApplier::GetLocalCorners({1, 1, 1, 1}, corners);
    EXPECT_EQ(corners[0], Vector3(0));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("less than 4 elements")));
}

TEST_F(Adapters, TheFirstBandThatHoldsTheAspectRatioGivesTheLayout) {
    const Ref<SceneObject> bands = Spawn(R"({"name": "Bands", "components": [{"RectTransform": {}},
        {"UIMultiResolutionAdapter": {"m_listAdapterInfo": [
            {"minAspectRatio": 1.3, "maxAspectRatio": 1.75, "rectTransform": "Narrow"},
            {"minAspectRatio": 1.7, "maxAspectRatio": 2.5, "rectTransform": "Wide"},
            {"minAspectRatio": 3, "maxAspectRatio": 4}]}}], "children": [
        {"name": "Narrow", "components": [{"RectTransform": {"sizeDelta": [10, 10]}}]},
        {"name": "Wide", "components": [{"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0, 0],
                                                           "anchoredPosition": [5, 6], "sizeDelta": [-100, 30]}}]}]})",
                                         root->GetTransform());
    const Ref<RectTransform> rect = bands->GetComponent<RectTransform>();
    Frames(1);
    // 2400 / 1080 = 2.22 picks Wide: 1600 - 100 = 1500 units across, the left edge at -800 + 5 and
    // the bottom at -360 + 6.
    EXPECT_THAT(rect->RectInParent(), Near(Rect{-795, -354, 1500, 30}));
    // 1.75 lies in two bands and the first one wins. 2.8 lies in none and 3.5 in one without a
    // rectangle, so the last layout stays.
    for (const int width : {1750, 2800, 3500}) {
        Resize(width, 1000);
        EXPECT_THAT(rect->RectInParent(), Near(Rect{-5, -5, 10, 10})) << width;
    }
}

TEST_F(Adapters, TheLeftAnchorClearsANotch) {
    // Without a notch the anchor stays. An inset of 0 falls back to 0.06, and 90 pixels of 2400
    // give 0.0375.
    const std::tuple<bool, int, float> cases[] = {{false, 90, 0.5f}, {true, 0, 0.06f}, {true, 90, 0.0375f}};
    for (const auto& [notch, inset, anchor] : cases) {
        host.Answer("IsNotch", notch);
        AutoAdapter::NOSAFE_AREA = inset;
        const Ref<RectTransform> widget = Widget(R"({"AutoAdapter": {}})");
        EXPECT_THAT(widget->AnchorMin(), Near(Vector2(anchor, 0.5f), 1e-6f));
        EXPECT_EQ(widget->AnchoredPosition(), Vector2(10, 20));
    }
    EXPECT_FALSE(Make<AutoAdapter>()->GetComponent<RectTransform>());
}

TEST_F(Adapters, APictureGrowsOnlyOnAScreenWiderThanItsDesign) {
    const Ref<RectTransform> narrow = Widget(R"({"AutoRectAdapter": {}})");
    const Ref<RectTransform> wide = Widget(R"({"AutoRectAdapter": {"iDesignWidth": 1800}})");
    narrow->SetLocalScale({2, 1, 1});
    // Two frames, but one enlargement: the scale already there is multiplied once, from 2 to about
    // 2.05. A design of 1800 exceeds the root's 1600 units, so that picture keeps its scale.
    Frames(2);
    EXPECT_THAT(narrow->LocalScale(), Near(Vector3(2, 1, 1) * 1.0256f));
    EXPECT_EQ(wide->LocalScale(), Vector3(1));
}

}  // namespace
}  // namespace vokri::DudoDod::UIWidgetKit
