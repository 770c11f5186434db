/*
 * Checks how UIScrollRect moves its content under drags, flings, the wheel, scrollbars and scroll
 * calls. Build assembles the widget, viewport and content while the widget is inactive and
 * activates it last, so the component starts with its references set. The content hangs from its
 * top left corner, so scrolling on gives a positive y or a negative x. Frames last 0.02 s unless a
 * call names another length, and rests collects the causes reported when motion ends.
 */
#include "uikit/scroll/UIScrollRect.h"

#include "platform/ui/controls/Scrollbar.h"
#include "tests/support/UiTest.h"

namespace vokri::DudoDod::UIWidgetKit {
namespace {

using namespace engine;
using test::Near;
using testing::ElementsAre;
using Axis = UIScrollRect::MovementAxis;
using Movement = UIScrollRect::MovementType;
using Rest = UIScrollRect::MotionlessType;
using Visibility = UIScrollRect::ScrollbarVisibility;

/// A view of 400 x 400 in the middle of the screen.
class UIScrollRectTest : public test::UiTest {
protected:
    void Build(Axis axis, Vector2 contentSize, Movement movement = Movement::Elastic) {
        widget = MakePanel("List", {400, 400});
        widget->Object()->SetActive(false);
        view = RectTransform::Create("View", widget);
        view->FillParent();
        content = MakeRect("Content", contentSize, view);
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        scroll = widget->AddComponent<UIScrollRect>();
        scroll->setViewport(view);
        scroll->setContent(content);
        scroll->setMovementAxis(axis);
        scroll->setMovementType(movement);
        scroll->setOnMotionless([this](Rest cause) { rests.push_back(cause); });
        widget->Object()->SetActive(true);
        Frames(1);
    }

    /// A bar 20 thick along the bottom or the right edge.
    Ref<Scrollbar> MakeBar(int axis) {
        const Ref<Scrollbar> bar =
            Spawn(fmt::format(R"({{"name": "Bar", "components": [{{"RectTransform": {{}}}}, {{"Image": {{}}}},
                {{"Scrollbar": {{"handle": "Handle", "direction": "{}"}}}}],
                "children": [{{"name": "Handle", "components": [{{"RectTransform": {{"sizeDelta": [0, 0]}}}}]}}]}})",
                              axis == 0 ? "Rightward" : "Upward"),
                  widget)
                ->GetComponent<Scrollbar>();
        // Filling the parent first stretches the bar along its edge; docking then fixes its
        // thickness at 20.
        bar->GetRectTransform()->FillParent();
        bar->GetRectTransform()->DockTo(axis == 0 ? Edge::Bottom : Edge::Right, 0, 20);
        return bar;
    }

    float Y() const { return content->AnchoredPosition().y; }

    Ref<RectTransform> widget, view, content;
    Ref<UIScrollRect> scroll;
    std::vector<Rest> rests;
};

TEST_F(UIScrollRectTest, FollowsADragOnItsAxisAndReportsIt) {
    Build(Axis::Vertical, {1000, 1000});
    std::string calls;
    Vector2 reported;
    scroll->setOnBeginDrag([&](const PointerEvent&) { calls += "begin "; });
    scroll->setOnDrag([&](const PointerEvent&) { calls += "drag "; });
    scroll->setOnEndDrag([&](const PointerEvent&) { calls += "end"; });
    scroll->onValueChanged().Add([&](Vector2 position) { reported = position; });

    // Content of 1000 in a view of 400 can travel 600. The reported value counts down from 1 at
    // the top: 1 - 150 / 600 = 0.75. The -80 across is ignored on a vertical axis.
    Drag(widget, {-80, 150});
    EXPECT_THAT(content->AnchoredPosition(), Near(Vector2(0, 150)));
    EXPECT_THAT(reported, Near(Vector2(0, 0.75f)));
    EXPECT_EQ(calls, "begin drag drag end");

    scroll->setMovementAxis(Axis::None);
    Drag(widget, {0, 100});
    TurnWheel(widget, {0, -3});
    EXPECT_NEAR(Y(), 150, 0.01f);
    EXPECT_EQ(scroll->scrollPosition(), 0);
}

TEST_F(UIScrollRectTest, CoastsUntilItIsSlowOrPressed) {
    Build(Axis::Vertical, {400, 100000});
    scroll->setVelocity({0, 1000});
    // Fifty frames make 1 s, which leaves 0.135 of the speed. After 5 s it would be 1000 *
    // 0.135^5, about 0.05, so the coast ends on the way, with a single report.
    Frames(50);
    EXPECT_NEAR(scroll->velocity().y, 135, 0.1f);
    Frames(200);
    EXPECT_THAT(rests, ElementsAre(Rest::Inertia));

    Fling(widget, {0, 200});
    const float released = Y();
    Frames(5);
    EXPECT_GT(Y(), released + 50);
    rests.clear();
    Press(widget);
    EXPECT_EQ(scroll->velocity(), Vector2(0));
    Release();

    scroll->setDecelerationRate(0);
    scroll->setVelocity({0, 500});
    Frames(1);
    EXPECT_EQ(scroll->velocity(), Vector2(0));

    scroll->setInertia(false);
    scroll->setVelocity({500, 500});
    const float pressed = Y();
    Frames(2);
    EXPECT_EQ(Y(), pressed);
    EXPECT_THAT(rests, ElementsAre(Rest::Pointer, Rest::None));
}

TEST_F(UIScrollRectTest, StretchesPastItsEndAndSpringsBack) {
    Build(Axis::Vertical, {400, 1000});
    // The one unit that starts the drag does not count in the stretch, only the 200 that follow.
    BeginDrag(widget, {0, -1});
    MoveBy({0, -200});
    EXPECT_NEAR(Y(), -86.27f, 0.01f);  // (1 - 1 / (200 * 0.55 / 400 + 1)) * 400
    // While held, one frame takes no time and one takes 0.2 s. The release must still come to rest
    // after both.
    Frames(1, 0);
    Frames(1, 0.2f);
    Release();
    Frames(100);
    EXPECT_NEAR(Y(), 0, 1);
    EXPECT_EQ(scroll->velocity(), Vector2(0));

    // A soft spring is slow before it has arrived, where a stiff one coasts the last bit.
    rests.clear();
    scroll->setElasticity(0.4f);
    content->SetAnchoredPosition({0, -50});
    Frames(200);
    EXPECT_THAT(rests, ElementsAre(Rest::Elastic));

    // With no speed, 0.05 beyond the end is left as it is; the exact comparison allows not even a
    // small correction.
    content->SetAnchoredPosition({0, -0.05f});
    scroll->StopMovement();
    Frames(5);
    EXPECT_EQ(Y(), -0.05f);
}

TEST_F(UIScrollRectTest, TheWheelStopsAtAHardEndAndOvershootsAnElasticOne) {
    Build(Axis::Horizontal, {1000, 400}, Movement::Clamped);
    float inEvent = 0;
    scroll->setOnScroll([&](const PointerEvent&) { inEvent = content->AnchoredPosition().x; });
    // A turn along y scrolls a horizontal list too, by 15 a notch. Clamped, a turn of 100 notches
    // stops at 400 - 1000 = -600. Elastic, ten notches go 150 beyond that, and one step of the
    // spring follows from a speed of 0.
    TurnWheel(widget, {0, 2});
    EXPECT_THAT(content->AnchoredPosition(), Near(Vector2(-30, 0)));
    TurnWheel(widget, {-100, 0});
    EXPECT_NEAR(inEvent, -600, 0.1f);

    scroll->setMovementType(Movement::Elastic);
    TurnWheel(widget, {-10, 0});
    float speed = 0;
    EXPECT_NEAR(inEvent, -750, 0.1f);
    EXPECT_NEAR(content->AnchoredPosition().x, SmoothDamp(-750, -600, speed, 0.3f, 0.02f), 0.01f);
}

TEST_F(UIScrollRectTest, HoldsSmallContentWhereItIsTold) {
    Build(Axis::Vertical, {400, 100});
    scroll->setElasticityClamped(true);
    // The content is 300 shorter than the view, and the amount places it within that slack: 0.5
    // gives -150, while 7 is limited to 1 and gives -300. A drag must not move it.
    for (const auto& [amount, y] : {std::pair(0.5f, -150), {0, 0}, {7, -300}}) {
        scroll->setClampAmount({0, amount});
        Frames(1);
        EXPECT_NEAR(Y(), y, 0.01f);
        BeginDrag(widget, {0, 1});
        MoveBy({0, 80});
        EXPECT_NEAR(Y(), y, 0.01f);
        Release();
    }
    EXPECT_EQ(scroll->clampAxis(), Vector2(0, 1));
    EXPECT_EQ(scroll->scrollPosition(), 0);
    EXPECT_EQ(scroll->ScrollNormalizedPositionToPosition(1), 0);

    scroll->setMovementAxis(Axis::Horizontal);
    scroll->setClampAmount({0.25f, 0});
    content->SetSizeDelta({200, 400});
    Frames(1);
    EXPECT_NEAR(content->AnchoredPosition().x, 50, 0.01f);
}

TEST_F(UIScrollRectTest, PositionsRunFromTheStartOnEitherAxis) {
    // onward is the way the content moves when it is scrolled on, so sign is -1 on the horizontal
    // axis. Of the travel of 600, half is 300 and 150 is 0.25. Unlike the value that
    // onValueChanged reports, this one is 0 at the start.
    for (const auto& [axis, onward] : {std::pair(Axis::Horizontal, Vector2(-1, 0)), {Axis::Vertical, Vector2(0, 1)}}) {
        Build(axis, {1000, 1000});
        const float sign = onward.x + onward.y;
        EXPECT_EQ(scroll->scrollNormalizedPosition(), 0);
        EXPECT_FLOAT_EQ(scroll->ScrollNormalizedPositionToPosition(0.5f), sign * 300);
        EXPECT_FLOAT_EQ(scroll->ScrollPositionToNormalizedPosition(sign * 150), 0.25f);

        scroll->setScrollPosition(sign * 150);
        EXPECT_THAT(content->AnchoredPosition(), Near(onward * 150.0f));
        scroll->ScrollToEnd();
        EXPECT_NEAR(scroll->scrollPosition(), sign * 600, 0.01f);

        scroll->ScrollToNormalizedPosition(0.5f, false, 0.1f, nullptr);
        Frames(10);
        EXPECT_THAT(content->AnchoredPosition(), Near(onward * 300.0f));
    }
}

TEST_F(UIScrollRectTest, OnlyAnAnimationThatRunsToItsEndCallsBack) {
    Build(Axis::Vertical, {400, 1000});
    std::string calls;
    const auto note = [&calls](const char* text) { return [&calls, text] { calls += text; }; };

    // An immediate jump does not call back, and a new scroll drops the callback of the one it
    // replaces. The third callback starts a scroll itself, which must survive the end of the
    // scroll that called it.
    scroll->ScrollToPosition(50, true, 0, note("instant "));
    scroll->ScrollToPosition(100, false, 0.2f, note("replaced "));
    scroll->ScrollToPosition(250, false, 0.2f, [&] {
        calls += "first ";
        scroll->ScrollToEnd(false, 0.2f, note("chained "));
    });
    Frames(6);
    EXPECT_NEAR(Y(), 150, 40);
    Frames(30);
    EXPECT_NEAR(Y(), 600, 0.1f);

    scroll->ScrollToStart(false, 0.2f, note("pressed "));
    // A press ends the running scroll without its callback, and a scroll requested during the drag
    // does not run.
    BeginDrag(widget, {0, -1});
    scroll->ScrollToStart(false, 0.02f, note("dragged "));
    Frames(20);
    Release();
    EXPECT_NEAR(Y(), 600, 0.1f);

    // A length of 0 moves and calls back within the call, and later frames must not call back
    // again.
    scroll->ScrollToPosition(70, false, 0, note("no length"));
    EXPECT_EQ(Y(), 70);
    EXPECT_EQ(calls, "first chained no length");
    Frames(20);
    EXPECT_EQ(calls, "first chained no length");
}

TEST_F(UIScrollRectTest, AScrollbarShowsAndSetsThePosition) {
    Build(Axis::Vertical, {400, 1000});
    const Ref<Scrollbar> across = MakeBar(0), bar = MakeBar(1);
    scroll->setHorizontalScrollbar(across);
    scroll->setVerticalScrollbar(bar);
    // The handle covers 400 / 1000 of the bar, and 300 of 600 is its middle. The content is no
    // wider than the view, so the bar across is hidden.
    scroll->setScrollPosition(300);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->HandleSize(), 0.4f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
    EXPECT_FALSE(across->Object()->IsActiveSelf());

    Drag(bar, {0, -200});
    EXPECT_NEAR(Y(), 600, 0.1f);

    scroll->SetEnabled(false);
    EXPECT_EQ(bar->onValueChanged.Count(), 0u);
    // Setting the same bar while disabled must not lead to a second listener once the component is
    // enabled.
    scroll->setVerticalScrollbar(bar);
    scroll->SetEnabled(true);
    EXPECT_EQ(bar->onValueChanged.Count(), 1u);
}

TEST_F(UIScrollRectTest, AScrollbarDoesNotEndAFlingInVeryLongContent) {
    Build(Axis::Vertical, {400, 3000000});
    scroll->setVerticalScrollbar(MakeBar(1));
    // A float bar value near 0.59 has steps of about 0.00000006, which is 0.18 over a travel of
    // almost 3000000. A position read back from the bar would differ from the real one, so showing
    // the position must not also set it and break the coast.
    scroll->setScrollPosition(1234567);
    scroll->setVelocity({0, 1000});
    Frames(50);
    EXPECT_NEAR(scroll->velocity().y, 135, 0.1f);
}

TEST_F(UIScrollRectTest, TheViewMakesRoomForTheBarsThatAreNeededAndThenRests) {
    struct Passes : UiComponent {
        void OnRectResized() override { ++resizes; }
        int resizes = 0;
    };
    Build(Axis::Vertical, {300, 300});
    const Ref<Scrollbar> bottom = MakeBar(0), right = MakeBar(1);
    scroll->setHorizontalScrollbar(bottom);
    scroll->setVerticalScrollbar(right);
    scroll->setHorizontalScrollbarVisibility(Visibility::AutoHideAndExpandViewport);
    scroll->setVerticalScrollbarVisibility(Visibility::AutoHideAndExpandViewport);
    scroll->setVerticalScrollbarSpacing(5);
    const Ref<Passes> passes = view->AddComponent<Passes>();

    // A bar takes 20, and the right one 5 more for its spacing. One bar can make the other
    // necessary: content 390 wide fits into 400 but not into the 375 beside the right bar, so the
    // bottom bar appears too.
    const std::pair<Vector2, Vector2> contentAndView[] = {
        {{300, 900}, {375, 400}}, {{300, 300}, {400, 400}}, {{390, 900}, {375, 380}},
        {{900, 300}, {400, 380}}, {{900, 390}, {375, 380}},
    };
    for (const auto& [contentSize, viewSize] : contentAndView) {
        SCOPED_TRACE(ToText(contentSize));
        content->SetSizeDelta(contentSize);
        Frames(3);
        EXPECT_THAT(view->Size(), Near(viewSize));
        EXPECT_EQ(right->Object()->IsActiveSelf(), viewSize.x < 400);
        EXPECT_EQ(bottom->Object()->IsActiveSelf(), viewSize.y < 400);
        EXPECT_EQ(right->GetRectTransform()->Size().y, viewSize.y);
        passes->resizes = 0;
        // Once settled, another frame must not resize the view, or the layout would not come to
        // rest.
        Frames(1);
        EXPECT_EQ(passes->resizes, 0);
    }
}

}  // namespace
}  // namespace vokri::DudoDod::UIWidgetKit
