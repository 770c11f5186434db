/*
 * Exercises the button effects and raycast filters by feeding simulated pointer input to
 * components built from JSON or added in code. A typical button test creates its button with
 * ShowButton, which also runs a frame, changes its state with the pointer, lets the tweens finish
 * with Settle, and compares the transform or colour. The filter tests inherit the type
 * registration and probe points around the screen centre after a first frame.
 */
#include "platform/render/PolygonCollider.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Graphic.h"
#include "tests/support/UiTest.h"
#include "uikit/Types.h"
#include "uikit/input/UIButtonColor.h"
#include "uikit/input/UIRaycastFilter.h"
#include "uikit/input/UITransformButtons.h"

namespace vokri::DudoDod::UIWidgetKit {
namespace {

using namespace engine;
using test::Near;

constexpr Vector2 kMiddle{640, 360};
constexpr Vector2 kOutside{5, 5};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

class KitButtons : public test::UiTest {
protected:
    KitButtons() { RegisterUIKitTypes(); }

    /// A red button with these further components.
    Ref<Transform> ShowButton(const std::string& components) {
        // The resting scale of 2 and rotation of 10 degrees differ from the identity, so a tween
        // that went back to 1 or 0 instead of to rest would fail.
        const auto button = Show(R"({"name": "Button", "components": [
            {"RectTransform": {"localScale": [2, 2, 2], "localRotation": [0, 0, 10]}}, {"Image": {"color": "#FF0000"}},)" +
                                 components + "]}");
        Frames(1);
        return button->GetTransform();
    }
    // One second in quarter steps, enough for the tweens used here to reach their end values.
    void Settle() { Frames(4, 0.25f); }
};

TEST_F(KitButtons, TweenTheTransformFromRestAndSnapBackWhenDisabled) {
    const auto button =
        ShowButton(R"({"UIButtonScale": {}}, {"UIButtonOffset": {"hover": [3, 0, 0], "pressed": [0, -5, 0]}},
                                      {"UIButtonRotation": {"pressed": [0, 0, 30]}})");
    Hover(kMiddle);
    Settle();
    EXPECT_THAT(button->LocalPosition(), Near(Vector3(3, 0, 0)));
    Hover(kOutside);
    Settle();
    EXPECT_THAT(button->LocalEulerAngles(), Near(Vector3(0, 0, 10)));

    Press(kMiddle);
    Settle();
    EXPECT_THAT(button->LocalScale(), Near(Vector3(2.3f)));
    EXPECT_THAT(button->LocalPosition(), Near(Vector3(0, -5, 0)));
    // Without quaternionLerp the pressed rotation is absolute: 30, not the resting 10 plus 30.
    EXPECT_THAT(button->LocalEulerAngles(), Near(Vector3(0, 0, 30)));
    EXPECT_EQ(button->GetComponent<UITweenScale>()->easeType, EaseType::InOutQuad);

    // No frame runs between disabling and the checks, so the resting values must be restored at
    // once and not by a tween.
    button->Object()->SetActive(false);
    button->Object()->SetActive(true);
    EXPECT_EQ(button->LocalScale(), Vector3(2));
    EXPECT_EQ(button->LocalPosition(), Vector3(0));
    EXPECT_THAT(button->LocalEulerAngles(), Near(Vector3(0, 0, 10)));
    EXPECT_FALSE(button->GetComponent<UITweenScale>()->active());
}

TEST_F(KitButtons, ARelativeRotationAddsToTheRestingOneAndAPressedButtonCanBeDestroyed) {
    const auto button =
        ShowButton(R"({"UIButtonRotation": {"pressed": [0, 0, 30], "quaternionLerp": true}}, {"UIButtonColor": {}})");
    Press(kMiddle);
    Settle();
    EXPECT_THAT(button->LocalEulerAngles(), Near(Vector3(0, 0, 40)));
    DestroyImmediate(button->Object());
    Release();
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(KitButtons, TintByState) {
    const auto button =
        ShowButton(R"({"UIButtonColor": {"enabled": false, "pressed": "#000000"}})")->GetComponent<UIButtonColor>();
    const auto settled = [&] {
        Settle();
        return button->GetComponent<Graphic>()->GetColor();
    };
    button->SetEnabled(true);
    // A new default is not shown at once: the graphic settles on disabledColor until a hover has
    // come and gone.
    button->setDefaultColor(kBlue);
    EXPECT_EQ(settled(), button->disabledColor);
    Hover(kMiddle);
    EXPECT_THAT(settled(), Near(button->hover));
    Hover(kOutside);
    EXPECT_THAT(settled(), Near(kBlue));
    button->ResetDefaultColor();
    EXPECT_THAT(settled(), Near(kRed));

    Press(kMiddle);
    EXPECT_THAT(settled(), Near(kBlack));
    // The colour is checked before and after settling, so a tween still running towards black
    // would be noticed.
    button->SetEnabled(false);
    EXPECT_EQ(button->GetComponent<Graphic>()->GetColor(), kRed);
    EXPECT_EQ(settled(), kRed);
}

TEST_F(KitButtons, AColourButtonWithNothingToTintTriesAgainLater) {
    const auto button = MakeRect("Bare", {100, 100})->AddComponent<UIButtonColor>();
    button->OnPress(nullptr, true);
    EXPECT_FALSE(button->tweener());
    button->AddComponent<Graphic>();
    // The press made while there was no Graphic still counts, so this hover leaves the state at
    // Pressed.
    button->OnHover(nullptr, true);
    EXPECT_EQ(button->state(), UIButtonColor::State::Pressed);
}

TEST_F(KitButtons, AColourButtonMaySetAStateWhileItInitialises) {
    struct StartsDisabled : UIButtonColor {
        void OnInit() override {
            ++inits;
            // Setting a state during initialisation must not start a second one: inits stays at 1,
            // and the Hover requested from outside wins over this Disabled.
            SetState(State::Disabled, true);
        }
        int inits = 0;
    };
    const Ref<RectTransform> hidden = MakeRect("Hidden", {100, 100});
    hidden->Object()->SetActive(false);
    const auto button = hidden->AddComponent<StartsDisabled>();
    button->setState(UIButtonColor::State::Hover);
    EXPECT_EQ(button->inits, 1);
    EXPECT_EQ(button->state(), UIButtonColor::State::Hover);
}

TEST_F(KitButtons, ReactOnlyWhileTheirSelectableIsInteractable) {
    const auto button = ShowButton(
        R"({"Button": {"interactable": false}}, {"UIButtonActive": {"state": false}}, {"UIButtonScale": {}})");
    Press(kMiddle);
    Settle();
    EXPECT_THAT(button->LocalScale(), Near(Vector3(2)));
    Release();
    EXPECT_TRUE(button->Object()->IsActiveSelf());

    button->GetComponent<Button>()->SetInteractable(true);
    Click(kMiddle);
    EXPECT_FALSE(button->Object()->IsActiveSelf());
}

class KitRaycastFilters : public KitButtons {
protected:
    bool Hits(Vector2 local) { return !events->RaycastAll(kMiddle + local).empty(); }
};

TEST_F(KitRaycastFilters, CutAHoleOrKeepOnlyTheShape) {
    using enum UIRaycastFilter::FilterType;
    const auto filter =
        Show(R"({"name": "Cover", "components": [{"RectTransform": {"sizeDelta": [400, 400]}}, {"Image": {}},
        {"UIRaycastFilter": {"m_filterType": "Rectangle", "m_v2Center": [50, 0], "m_v2Size": [80, 40], "m_fRadius": 30}}]})")
            ->GetComponent<UIRaycastFilter>();
    Frames(1);
    EXPECT_FALSE(Hits({50, 0}));
    // A notch reaches down to (50, 20), which puts (50, 50) outside although it lies within the
    // bounding box. The points are not shifted by m_v2Center.
    filter->polygon()->points = {{0, 0}, {100, 0}, {100, 100}, {50, 20}, {0, 100}};

    // The rectangle spans x 10 to 90 and y -20 to 20; its corner (10, -20) counts as inside, its
    // right edge at x = 90 does not. The round shape includes its rim, 30 from the centre, but not
    // (75, 25), about 35.4 away. The ellipse has half-axes 40 and 20, so (85, 15) gives 0.77 +
    // 0.56, more than 1.
    const std::tuple<UIRaycastFilter::FilterType, Vector2, bool> cases[] = {
        {None, {50, 0}, false},    {Rectangle, {10, -20}, true}, {Rectangle, {90, 0}, false}, {Round, {50, 30}, true},
        {Round, {75, 25}, false},  {Ellipse, {85, 0}, true},     {Ellipse, {85, 15}, false},  {Custom, {90, 50}, true},
        {Custom, {50, 50}, false}, {Custom, {-10, 50}, false}};
    for (const auto& [type, point, inside] : cases) {
        filter->setType(type);
        for (const bool invert : {false, true}) {
            // Without inversion the shape is a hole; with it, only the shape is hit. None has no
            // inside, so its point is hit normally and missed when inverted.
            filter->setInvert(invert);
            EXPECT_EQ(Hits(point), inside == invert) << int(type) << " at " << point.x << ", " << point.y;
        }
    }
}

TEST_F(KitRaycastFilters, AFixedAnswerCoversTheWholeElement) {
    const auto filter = MakePanel("Cover", {100, 100})->AddComponent<UICanvasRaycastFilter>();
    Frames(1);
    EXPECT_FALSE(Hits({0, 0}));
    filter->m_bValid = true;
    EXPECT_TRUE(Hits({0, 0}));
}

}  // namespace
}  // namespace vokri::DudoDod::UIWidgetKit
