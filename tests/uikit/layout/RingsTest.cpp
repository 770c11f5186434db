/*
 * Turns rings and fans of children by code, drag, fling and wheel, and compares where the children
 * end up. Place builds a component from JSON on a panel at the screen centre, Polar gives the
 * expected position for an angle, and Swing drags round a centre. The fan view reuses a pool of
 * slots and announces each filling through onItemRender, from which its fixture records what a
 * slot was last given. The rounded view and the layout groups arrange the children they are given.
 */
#include "platform/base/Number.h"
#include "platform/scene/Time.h"
#include "tests/support/UiTest.h"
#include "uikit/Types.h"
#include "uikit/layout/UIFanShapedLayoutGroup.h"
#include "uikit/layout/UIFanShapedScrollView.h"
#include "uikit/layout/UIRoundedScrollView.h"

namespace vokri::DudoDod::UIWidgetKit {
namespace {

using namespace engine;
using test::Near;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using enum UICarousel::StartDiversion;

constexpr Vector2 kScreenMiddle{640, 360};

Vector2 Polar(float degrees, float radius = 200) {
    return radius * Vector2(std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad));
}

class Rings : public test::UiTest {
protected:
    Rings() { RegisterUIKitTypes(); }

    /// A panel of 400 x 400 in the middle of the screen with that component, and a child "Slot".
    template <class T>
    Ref<T> Place(const std::string& component) {
        return Show(R"({"name": "Ring", "children": [{"name": "Slot", "components": [{"RectTransform": {}}]}],
                        "components": [{"RectTransform": {"sizeDelta": [400, 400]}}, {"Image": {}}, )" +
                    component + "]}")
            ->GetComponent<T>();
    }

    /// Drags counterclockwise about `center`, from three o'clock, and keeps holding.
    void Swing(float degrees, int frames = 1, Vector2 center = kScreenMiddle) {
        // BeginDrag covers the threshold and one unit more. Starting that much short puts the
        // pointer at three o'clock, at radius 150, when the turning begins.
        BeginDrag(center + Vector2(150 - events->dragThreshold - 1, 0), {1, 0});
        for (int i = 0; i < frames; ++i)
            MoveBy(Polar(degrees * (i + 1) / frames, 150) - Polar(degrees * i / frames, 150));
    }

    static Vector2 PlaceOf(const Ref<Transform>& child) { return child.Cast<RectTransform>()->AnchoredPosition(); }

    /// Of the active children, in drawing order.
    static std::vector<std::string> Names(const Ref<Component>& parent) {
        std::vector<std::string> names;
        for (const Ref<Transform>& child : parent->GetTransform()->Children())
            if (child->Object()->IsActiveSelf()) names.push_back(child->Name());
        return names;
    }
};

/// Slots 30 degrees apart, in a fan of 80 that runs clockwise from three o'clock.
class FanCarousel : public Rings {
protected:
    FanCarousel() {
        view->onItemRender().Add([this](const Ref<SceneObject>& slot, int, int item) {
            rendered.push_back(item);
            // The version tells an old filling from a new one: after it is set to 1000, a refilled
            // item 4 reads 1004.
            filled[slot.Id()] = item + version;
        });
        Frames(1);
    }

    /// What the shown slots were last filled with, in drawing order.
    std::vector<int> Shown() {
        std::vector<int> items;
        for (const Ref<Transform>& slot : view->GetTransform()->Children())
            if (slot->Object()->IsActiveSelf()) items.push_back(filled.at(slot->Object().Id()));
        return items;
    }

    /// Without forcing the slots to be filled again.
    void TurnTo(float degrees) {
        view->SetRadian(degrees * kDegToRad);
        view->UpdateRadian(false);
    }

    Ref<Transform> Slot(int item) { return view->GetTransform()->Find(ToText(item)); }
    int PoolSize() { return view->GetTransform()->ChildCount() - 1; }

    // A full turn at 30 degrees needs 360 / 30 = 12 slots, even for a list of 100 items.
    Ref<UIFanShapedScrollView> view = Place<UIFanShapedScrollView>(R"({"UIFanShapedScrollView": {"m_prefab": "Slot",
        "m_v2Axis": [400, 400], "m_fSpacingAngle": 30, "m_fFanShapedAngle": 80, "m_iNumItems": 100}})");
    std::vector<int> rendered;
    std::unordered_map<EntityId, int> filled;
    int version = 0;
};

TEST_F(FanCarousel, OneRingOfSlotsShowsAListOfAnyLengthInEitherDirection) {
    for (const auto& [diversion, sign] : {std::pair(Clockwise, 1), std::pair(Anticlockwise, -1)}) {
        // The second pass begins at item 0 although the first one ended at item 98, so the angle
        // has to be back at its start here.
        view->setDiversion(diversion);
        EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3));
        for (int step = 0; step < 96; ++step) {
            TurnTo(sign * (step * 30 + 5));
            ASSERT_THAT(Shown(), ElementsAre(step, step + 1, step + 2, step + 3));
        }
        TurnTo(sign * (98 * 30 + 5));
        EXPECT_THAT(Names(view), ElementsAre("98", "99"));
        EXPECT_THAT(PlaceOf(Slot(99)), Near(Polar(sign * -25), 0.01f));
    }
    EXPECT_EQ(PoolSize(), 12);
}

TEST_F(FanCarousel, FillsOnlyWhatComesIntoViewUntilTheFirstItemChanges) {
    rendered.clear();
    TurnTo(5);
    EXPECT_THAT(rendered, IsEmpty());
    // Item 4 now lies at 15 - 120 = -105 degrees and comes into view; at 5 degrees it was at -115
    // and hidden.
    TurnTo(15);
    EXPECT_THAT(rendered, ElementsAre(4));
    // Past 30 degrees item 1 becomes the first, and the shown slots are all filled again,
    // including that of item 4.
    TurnTo(31);
    EXPECT_THAT(rendered, ElementsAre(4, 1, 2, 3, 4));
    EXPECT_EQ(log.Count("UpdateRadian => m_iVirtualIndex: 1, fRadian: 0.54"), 1);
}

TEST_F(FanCarousel, ASlotThatWasHiddenDuringARefreshIsFilledWhenItReturns) {
    TurnTo(15);
    // Turning back hides the slot of item 4, so the refresh below passes it by. It must be filled
    // again on its return instead of showing its old content.
    TurnTo(5);
    version = 1000;
    view->RefreshRadian();
    TurnTo(15);
    EXPECT_THAT(Shown(), ElementsAre(1000, 1001, 1002, 1003, 1004));
}

TEST_F(FanCarousel, ALoopWrapsBackwardsAndAnOffsetStartKeepsItemsLonger) {
    view->setLoop(true);
    // The first item is the angle over the spacing, cut towards zero: -25 / 30 gives item 0, and
    // -65 / 30 gives -2, which wraps to item 98.
    TurnTo(-25);
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2));
    TurnTo(-65);
    EXPECT_THAT(Shown(), ElementsAre(98, 99, 0, 1));
    Frames(5);
    EXPECT_NEAR(view->angle(), -65, 1e-3f);

    view->setLoop(false);
    // The offset is added to the angle: at 65 item 0 stands at 25 and still comes first. At 75 it
    // would stand at 35, more than one spacing of 30, and drops out.
    view->setInitAngleOffset(-40);
    TurnTo(65);
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_THAT(PlaceOf(Slot(0)), Near(Polar(25)));
    TurnTo(75);
    EXPECT_THAT(Shown(), ElementsAre(1, 2, 3, 4));
}

TEST_F(FanCarousel, AShorterListHidesTheSurplusSlots) {
    const std::pair<uint32_t, std::vector<int>> cases[] = {
        {4, {0, 1}}, {1, {0}}, {0, {}}, {12, {0, 1, 2, 3}}, {UINT32_MAX, {0, 1, 2, 3}}};
    for (const auto& [count, shown] : cases) {
        view->setNumItems(count);
        Frames(1);
        EXPECT_EQ(Shown(), shown) << count;
        // Surplus slots are hidden, not destroyed, and a huge list needs no more of them than a
        // full turn holds.
        EXPECT_EQ(PoolSize(), 12);
    }
    view->setSpacingAngle(0);
    EXPECT_THAT(Shown(), IsEmpty());

    view->setPrefab(nullptr);
    // A spacing of 10 needs 36 slots, and there is no prefab to make the missing 24 from.
    EXPECT_THROW(view->setSpacingAngle(10); view->RefreshRadian(), std::out_of_range);
}

TEST_F(FanCarousel, ATinySpacingGrowsThePoolToNoMoreThan360Slots) {
    view->setNumItems(UINT32_MAX);
    // The spacing is raised to the least of 1 degree, which makes 360 slots. The item count is at
    // its maximum so that it does not limit the pool.
    view->setSpacingAngle(0.001f);
    EXPECT_EQ(view->spacingAngle(), UIFanShapedScrollView::kMinSpacingAngle);
    EXPECT_EQ(PoolSize(), 360);

    const auto fromContent = Place<UIFanShapedScrollView>(
        R"({"UIFanShapedScrollView": {"m_prefab": "Slot", "m_fSpacingAngle": 1e-30, "m_iNumItems": 4000000000}})");
    Frames(1);
    EXPECT_EQ(fromContent->GetTransform()->ChildCount(), 361);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Canvas/Ring: a spacing of 0.001 degrees is below the least, 1"),
                                          HasSubstr("Canvas/Ring: a spacing of 1E-30 degrees")));
    log.Clear();
}

TEST_F(FanCarousel, AListenerMayReplaceThePoolAndASlotMayBeDestroyed) {
    DestroyImmediate(Slot(1)->Object());
    view->RefreshRadian();
    EXPECT_THAT(Shown(), ElementsAre(0, 2, 3));

    view->onItemRender().Add([this](auto, int, int) {
        // Ends the recursion: the calls below cause slots to be filled, which raises this event
        // again.
        if (view->numItems() == 6) return;
        view->setNumItems(6);
        view->ResetView();
        view->setAngle(35);
    });
    view->RefreshRadian();
    Frames(1);
    EXPECT_THAT(Shown(), ElementsAre(1, 2, 3));
    EXPECT_THAT(PlaceOf(Slot(1)), Near(Polar(5)));
    EXPECT_EQ(PoolSize(), 6);
}

TEST_F(FanCarousel, ADragTurnsItAboutTheEllipsesCentreAndAFlingCoasts) {
    view->setCenter({-100, 0});
    view->setDragSensitivity(2);
    Swing(20, 5, kScreenMiddle + view->center());
    EXPECT_NEAR(view->angle(), 40, 0.01f);
    EXPECT_THAT(PlaceOf(Slot(1)), Near(view->center() + Polar(10), 0.1f));

    const float speed = view->velocity();
    // A frame of zero length must leave the speed alone, as no time has passed to measure it by.
    Frames(1, 0);
    EXPECT_EQ(view->velocity(), speed);
    Release();
    Frames(200);
    // What is left of a speed sums to the speed over -ln(rate).
    EXPECT_NEAR(view->angle(), 40 + speed * kRadToDeg / 2, 8);
    EXPECT_EQ(view->velocity(), 0);
}

TEST_F(FanCarousel, TheMovementTypeDecidesWhatHappensPastAnEnd) {
    using enum ScrollMovement;
    // Five items 30 degrees apart end at 120. Inertia is off, so after a release only the return
    // from beyond an end can move the ring.
    view->setNumItems(5);
    view->setInertia(false);
    // Elastic follows the drag past an end in full and returns after the release, Clamped stops at
    // the end, and Unrestricted stays where it was left. Anticlockwise mirrors the range to -120
    // to 0, so a drag of 40 is held at 0.
    const std::tuple<UICarousel::StartDiversion, ScrollMovement, float, float, float> cases[] = {
        // The drag, and the angle while holding and at rest.
        {Clockwise, Elastic, -40, -40, 0},   {Clockwise, Elastic, 150, 150, 120},
        {Clockwise, Clamped, 150, 120, 120}, {Clockwise, Unrestricted, -40, -40, -40},
        {Anticlockwise, Clamped, 40, 0, 0},  {Anticlockwise, Elastic, -150, -150, -120},
    };
    for (const auto& [diversion, movement, drag, held, rest] : cases) {
        view->setDiversion(diversion);
        view->setMovementType(movement);
        Swing(drag);
        EXPECT_NEAR(view->angle(), held, 0.1f) << drag;
        Release();
        Frames(100);
        EXPECT_NEAR(view->angle(), rest, 0.1f) << drag;
    }
}

TEST_F(FanCarousel, TheWheelTurnsItAsIfItPushedThePointUnderTheMouse) {
    view->setMovementType(ScrollMovement::Clamped);
    // Pushing the point (100, 0) up by 3 turns the ring by atan(3 / 100) times 10, about 17.2
    // degrees. On the left side the same push turns it the other way: about 28.6 degrees back,
    // clamped at 0.
    TurnWheel(kScreenMiddle + Vector2(100, 0), {0, 3});
    EXPECT_NEAR(view->angle(), 10 * std::atan(0.03f) * kRadToDeg, 0.05f);
    TurnWheel(kScreenMiddle + Vector2(-100, 0), {0, 5});
    EXPECT_NEAR(view->angle(), 0, 1e-3f);
}

/// Four children, "A" to "D", on a circle of radius 200.
class RoundedCarousel : public Rings {
protected:
    RoundedCarousel() {
        view->GetTransform()->Find("Slot")->Object()->SetActive(false);
        for (const char* name : {"A", "B", "C", "D"}) view->AddChild(MakeRect(name, {50, 50}));
        Frames(1);
    }

    void ExpectAngles(std::vector<float> degrees) {
        ASSERT_EQ(view->childs().size(), degrees.size());
        for (size_t i = 0; i < degrees.size(); ++i)
            EXPECT_THAT(PlaceOf(view->childs()[i]), Near(Polar(degrees[i]), 0.05f)) << i << " at " << degrees[i];
    }

    Ref<UIRoundedScrollView> view = Place<UIRoundedScrollView>(R"({"UIRoundedScrollView": {}})");
};

TEST_F(RoundedCarousel, SpreadsItsChildrenOverItsRectangleFromTheFirstFrame) {
    ExpectAngles({0, -90, -180, -270});
    // These two setters do not rearrange the children, not even a frame later; SetDirty does so at
    // once.
    view->setDiversion(Anticlockwise);
    view->setStartAngleOffset(90);
    Frames(1);
    ExpectAngles({0, -90, -180, -270});
    view->SetDirty();
    ExpectAngles({90, 180, 270, 360});

    // The child at 90 degrees lies at (0, 50) on half-axes of 200 and 50, and the offset turns the
    // ellipse clockwise, which takes it to (50, 0).
    view->setEulerAngleOffset(90);
    view->rectTransform()->SetSizeDelta({400, 100});
    EXPECT_THAT(PlaceOf(view->childs()[0]), Near(Vector2(50, 0)));
    EXPECT_THAT(PlaceOf(view->childs()[1]), Near(Vector2(0, 200)));
}

TEST_F(RoundedCarousel, TheClampDrawsTheChildrenTogether) {
    view->setDiversion(Anticlockwise);
    view->RemoveChild(view->childs().back());
    // Three children stand 120 degrees apart. A clamp of 0.25 shrinks the step to 120 * 0.75 = 90;
    // a negative one counts back from 360 instead. With symmetry, a positive clamp gathers them on
    // both sides of the first and a negative one about 180, as in 180 - 180 * 0.75 = 45. A clamp
    // of -3 acts as -1.
    const std::tuple<bool, float, std::vector<float>> cases[] = {
        {false, 0.25f, {0, 90, 180}},   {false, -0.25f, {360, 270, 180}}, {true, 0.25f, {0, 90, 270}},
        {true, -0.25f, {45, 135, 225}}, {true, -3, {180, 180, 180}},
    };
    for (const auto& [symmetric, clamp, degrees] : cases) {
        view->setSymmetryClamp(symmetric);
        view->setClamp(clamp);
        view->UpdateRadian();
        ExpectAngles(degrees);
    }
}

TEST_F(RoundedCarousel, LargerChildrenAreDrawnOnTop) {
    EXPECT_THAT(Names(view), ElementsAre("A", "B", "C", "D"));
    view->setCurveScale(Curve::Linear(0, 0, 1, 1));
    // Two whole turns and 36 degrees: A gets the scale 36 / 360 = 0.1, and the others, placed
    // clockwise, get 0.85 for B, 0.6 for C and 0.35 for D.
    view->setAngle(720 + 36);
    EXPECT_THAT(Names(view), ElementsAre("A", "D", "C", "B"));
    EXPECT_THAT(view->childs()[0]->LocalScale(), Near(Vector3(0.1f)));
    // Symmetry measures the distance from three o'clock either way, over 180: C at -144 gets 0.8
    // and D at 126 gets 0.7.
    view->setSymmetryScale(true);
    view->UpdateRadian();
    EXPECT_THAT(Names(view), ElementsAre("A", "B", "D", "C"));
    EXPECT_THAT(view->childs()[2]->LocalScale(), Near(Vector3(0.8f)));
}

TEST_F(RoundedCarousel, ChildrenComeAndGo) {
    const std::vector<Ref<RectTransform>> children = view->childs();
    // Adding A again moves it to the end of the drawing order, while childs() still begins with
    // it.
    view->AddChild(children[0]);
    EXPECT_THAT(Names(view), ElementsAre("B", "C", "D", "A"));
    // With false the child leaves the ring but lives on; by default RemoveChild destroys it, as
    // the last check shows for C.
    view->RemoveChild(view->childs()[0], false);
    ExpectAngles({0, -120, -240});
    // A child destroyed from outside has to be dropped by the time the angle changes.
    DestroyImmediate(children[1]->Object());
    view->setAngle(10);
    ExpectAngles({10, -170});
    view->RemoveChild(children[2]);
    view->RemoveChild(children[3]);
    view->AddChild(MakeRect("E", {50, 50}));
    Frames(1);
    ExpectAngles({10});
    EXPECT_THAT(Names(view), ElementsAre("E"));
    EXPECT_TRUE(children[0] && !children[2]);
}

TEST_F(RoundedCarousel, ACloneTurnsItsOwnChildren) {
    const Ref<RectTransform> original = view->childs()[0];
    view = Instantiate(view->Object(), root)->GetComponent<UIRoundedScrollView>();
    Frames(1);
    view->setAngle(30);
    ExpectAngles({30, -60, -150, -240});
    EXPECT_THAT(PlaceOf(original), Near(Polar(0)));
}

TEST_F(RoundedCarousel, AFlingCoastsUntilATouchOrTheWheelStopsIt) {
    // The ring coasts although the time scale is 0, because it ignores the scale until told
    // otherwise below.
    Time::SetScale(0);
    Swing(-50, 5);
    ExpectAngles({-50, -140, -230, -320});
    Frames(1, 0);
    Release();
    EXPECT_LT(view->angle(), -55);
    Click(kScreenMiddle);
    EXPECT_EQ(view->velocity(), 0);

    view->ResetRadian();
    view->setIgnoreTimeScale(false);
    view->setVelocity(5);
    Frames(1);
    EXPECT_EQ(view->angle(), 0);
    Time::SetScale(1);
    // The wheel must cancel the speed of 5 set above, or the five frames would add to its turn.
    TurnWheel(kScreenMiddle + Vector2(100, 0), {0, -3});
    Frames(5);
    EXPECT_NEAR(view->angle(), -10 * std::atan(0.03f) * kRadToDeg, 0.05f);
}

TEST_F(RoundedCarousel, DisablingEndsADrag) {
    Swing(30);
    view->SetEnabled(false);
    view->SetEnabled(true);
    // The pointer is still held, but disabling ended the drag and enabling does not resume it.
    MoveBy({-100, 50});
    EXPECT_NEAR(view->angle(), 30, 0.01f);
}

TEST_F(Rings, ARoundedGroupStartsWhereItsAlignmentPoints) {
    const auto group = Place<UIRoundedLayoutGroup>(R"({"UIRoundedLayoutGroup": {"m_v2Axis": [400, 200],
        "m_fStartAngleOffset": 30}})");
    const Ref<RectTransform> first = group->GetTransform()->Child(0).Cast<RectTransform>();
    // Stretched over its parent, the child takes its size from its anchors. The layout moves these
    // to the centre and must keep the size of 400.
    first->FillParent();
    for (int i = 0; i < 3; ++i) MakeRect("Other", {20, 20}, group->GetTransform());

    // Four children put the second 90 degrees from the first. LowerLeft and UpperCenter fix the
    // start themselves, at 225 and 90, while MiddleCenter uses the offset of 30.
    const std::tuple<Alignment, UICarousel::StartDiversion, float, float> cases[] = {
        {Alignment::LowerLeft, Clockwise, 225, 135},
        {Alignment::MiddleCenter, Clockwise, 30, -60},
        {Alignment::UpperCenter, Anticlockwise, 90, 180},
    };
    for (const auto& [alignment, diversion, firstAngle, secondAngle] : cases) {
        group->setDiversion(diversion);
        group->SetChildAlignment(alignment);
        Frames(1);
        EXPECT_THAT(PlaceOf(first), Near(Polar(firstAngle) * Vector2(1, 0.5f)));
        EXPECT_THAT(PlaceOf(group->GetTransform()->Child(1)), Near(Polar(secondAngle) * Vector2(1, 0.5f)));
    }
    EXPECT_EQ(first->Size(), Vector2(400, 400));
    EXPECT_EQ(first->AnchorMin(), Vector2(0.5f, 0.5f));
    // The small children at x = -200 and 200 reach out to 210, doubled 420. The first child, 400
    // high and centred at y = 100, reaches 300, doubled 600.
    EXPECT_NEAR(group->SizesAlong(0).preferred, 420, 1e-3f);
    EXPECT_NEAR(group->SizesAlong(1).preferred, 600, 1e-3f);
}

TEST_F(Rings, AFanGroupSpreadsOverItsArcAndADragSwingsIt) {
    const auto group = Place<UIFanShapedLayoutGroup>(R"({"UIFanShapedLayoutGroup": {"m_FanAxisVector": [400, 400],
        "m_fAngleArea": 60, "m_ChildRectAlignment": "RotateAliasFanCenter", "FanCenterXOffset": 100}},
        {"FanDragView": {"uIFanShapedLayoutGroup": ""}})");
    const Ref<Transform> first = group->GetTransform()->Child(0);
    group->GetTransform()->SetLocalEulerAngles({0, 0, 10});
    Frames(1);
    EXPECT_THAT(PlaceOf(first), Near(Vector2(100, 0)));
    MakeRect("Middle", {20, 20}, group->GetTransform());
    const Ref<RectTransform> last = MakeRect("Last", {20, 20}, group->GetTransform());
    Frames(1);
    // Three children over 60 degrees stand at 30, 0 and -30, and the fan centre's offset of 100 is
    // taken off x.
    EXPECT_THAT(PlaceOf(last), Near(Polar(-30) - Vector2(100, 0)));
    EXPECT_NEAR(first->EulerAngles().z, 30, 1e-3f);
    // The farthest reach is doubled. Sideways it is Polar(30).x - 100 plus a half-width of 50;
    // upwards it is 100 + 50 = 150, which gives 300.
    EXPECT_NEAR(group->SizesAlong(0).preferred, 2 * (Polar(30).x - 100 + 50), 1e-3f);
    EXPECT_NEAR(group->SizesAlong(1).preferred, 300, 1e-3f);

    BeginDrag(kScreenMiddle, {1, 0});
    EXPECT_NEAR(group->StartAngle(), -7.854f, 1e-3f);
    // Together these 60 units turn the fan by 30 degrees, which brings the last child from -30 to
    // the middle.
    for (int i = 0; i < 6; ++i) MoveBy({0, 10});
    EXPECT_THAT(PlaceOf(last), Near(Vector2(100, 0)));

    // The group is taken away in the middle of the drag, and the next move must log an error
    // instead of using it.
    group->GetComponent<FanDragView>()->uIFanShapedLayoutGroup = nullptr;
    MoveBy({0, -10});
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("FanDragView.OnDrag => ")));
}

TEST_F(Rings, AnEmptyGroupPrefersItsMinimumSize) {
    for (const char* json : {R"({"UIRoundedLayoutGroup": {"m_v2Axis": [300, 200]}})",
                             R"({"UIFanShapedLayoutGroup": {"m_FanAxisVector": [300, 200]}})"}) {
        const Ref<LayoutGroup> group = Place<LayoutGroup>(json);
        DestroyImmediate(group->GetTransform()->Child(0)->Object());
        Frames(1);
        EXPECT_EQ(Vector2(group->SizesAlong(0).preferred, group->SizesAlong(1).preferred), Vector2(300, 200)) << json;
    }
}

}  // namespace
}  // namespace vokri::DudoDod::UIWidgetKit
