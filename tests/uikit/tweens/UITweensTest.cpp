/*
 * Checks the tweens, springs and flights that move, size, turn and colour elements, by comparing
 * values partway and at the end. Tests step time with Frames, or use Sample to put a tween at a
 * share of its course without a frame, so the expected values follow from plain arithmetic.
 * UITweens supplies one rect element. UIFlights adds a flight whose listeners each append a letter
 * to a shared string, so that both the order and the number of events can be compared.
 */
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "tests/support/Matchers.h"
#include "tests/support/WorldTest.h"
#include "uikit/Types.h"
#include "uikit/tweens/UISpringPositionAxis.h"
#include "uikit/tweens/UITransformTweens.h"
#include "uikit/tweens/UITweenAlpha.h"
#include "uikit/tweens/UITweenAnchorPosition.h"
#include "uikit/tweens/UITweenColor.h"
#include "uikit/tweens/UITweenSize.h"
#include "uikit/tweens/UITweenToTarget.h"

namespace vokri::DudoDod::UIWidgetKit {
namespace {

using namespace engine;
using test::Near;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

class UITweens : public test::WorldTest {
protected:
    // Spawn looks components up by name, so the types must be registered before a test uses it.
    UITweens() { RegisterUIKitTypes(); }

    static Ref<Renderer> AddRedRenderer(const Ref<SceneObject>& to) {
        const auto renderer = to->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(CreateAsset<Material>());
        renderer->SharedMaterial()->SetMainColor(kRed);
        return renderer;
    }

    Ref<RectTransform> rect = RectTransform::Create("Element");
    Ref<SceneObject> object = rect->Object();
};

TEST_F(UITweens, AlphaFadesTheFirstTargetInItsOrder) {
    const auto image = object->AddComponent<Image>();
    const auto group = object->AddComponent<CanvasGroup>();
    const auto sprite = Make<SpriteRenderer>();
    sprite->color = kBlue;
    const auto light = Make<Light>();
    light->intensity = 4;
    const auto lit = AddRedRenderer(light->Object());
    const auto mesh = AddRedRenderer(SceneObject::Create("Mesh"));
    // Kept from before the fade, because afterwards the renderer holds a material of its own.
    const auto shared = mesh->SharedMaterial();

    // A duration of 0 applies the end value at once, so no frame is needed before the checks.
    for (const auto& faded : {object, sprite->Object(), light->Object(), mesh->Object()})
        UITweenAlpha::Begin(faded, 0, 0.5f);
    // The CanvasGroup comes before the Image, and below the Light comes before the renderer's
    // material: only the first one found is changed.
    EXPECT_EQ(group->Alpha(), 0.5f);
    EXPECT_EQ(image->GetColor(), kWhite);
    EXPECT_EQ(sprite->color, kBlue.WithAlpha(0.5f));
    // A light has no alpha to fade, so its intensity is scaled instead: 4 * 0.5 = 2.
    EXPECT_EQ(light->intensity, 2);
    EXPECT_EQ(lit->SharedMaterial()->MainColor(), kRed);
    EXPECT_EQ(mesh->SharedMaterial()->MainColor(), kRed.WithAlpha(0.5f));
    EXPECT_EQ(shared->MainColor(), kRed);
}

TEST_F(UITweens, AlphaStartsFromWhatItLastWroteAfterItsDelay) {
    const auto image = object->AddComponent<Image>();
    image->SetColor(kRed.WithAlpha(0.1f));
    UITweenAlpha::Begin(object, 1, 0, 0.5f);
    Frames(2, 0.25f);
    EXPECT_EQ(image->GetColor().a, 0.1f);
    Frames(1, 0.25f);
    // After 0.75 s, 0.5 of it delay, the tween is a quarter of the way to 0. It has written
    // nothing before, so it starts from 1 and not from the image's 0.1, which gives 0.75.
    EXPECT_EQ(image->GetColor(), kRed.WithAlpha(0.75f));
}

TEST_F(UITweens, ColourReadsBackItsFirstWriteAndReachesDescendants) {
    object->AddComponent<Image>()->SetColor(kRed);
    const auto tween = object->AddComponent<UITweenColor>();
    tween->setValue(kBlue);
    EXPECT_EQ(tween->value(), kBlue);

    const auto child = Make<Image>("Child", rect);
    const auto light = Make<Light>("Grandchild", child->GetTransform());
    child->Object()->SetActive(false);
    UITweenColor::Begin(object, 1, kBlack, true)->Sample(0.5f, false);
    // Halfway from the blue written above to black. The last argument of Begin extends the tween
    // to descendants, and the inactive child is reached too.
    EXPECT_EQ(child->GetColor(), (Color{0, 0, 0.5f, 1}));
    EXPECT_TRUE(light->IsEnabled());

    tween->easeType = EaseType::OutBack;
    // OutBack is already past its end value at 0.6, so this sample would go beyond black if the
    // share were not limited.
    tween->Sample(0.6f, false);
    EXPECT_EQ(light->color, kBlack) << "a colour does not overshoot";
    // A light that has turned black is switched off; at half blue it was still on.
    EXPECT_FALSE(light->IsEnabled());
}

TEST_F(UITweens, AxisTweensShareAnElement) {
    rect->SetAnchoredPosition({10, 20});
    const auto x = UITweenAnchorPositionX::Begin(object, {110, 999}, 1);
    const auto y = UITweenAnchorPositionY::Begin(object, {999, 60}, 1);
    Frames(2, 0.25f);
    // Each tween takes its own component and ignores the 999 in the other. Halfway, x is 10 + 100
    // / 2 = 60 and y is 20 + 40 / 2 = 40.
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(60, 40));
    y->Stop();
    Frames(3, 0.25f);
    // Stopping y leaves it at 40, while x runs on to its end.
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(110, 40));
    EXPECT_FALSE(x->active());

    const auto other = RectTransform::Create("Other")->Object();
    // An anchored position has two axes, 0 and 1, so 2 is refused.
    EXPECT_THROW(UITweenAnchorPositionAxis::Begin(other, {1, 1}, 2, 1), std::out_of_range);
}

TEST_F(UITweens, SizeIgnoresAnchorsAndCountsMultiplesOfTheSizeAtCreation) {
    const auto tween = Instantiate(Spawn(R"({"name": "Panel", "components": [
        {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [100, 0]}},
        {"UITweenSize": {"from": [100, 100], "mScaleSize": false}}]})"),
                                   rect)
                           ->GetComponent<UITweenSize>();
    tween->setScaleTo({2, 0.5f});
    tween->Sample(0.5f, false);
    // Stretched over its parent and 100 wider, the panel is created at 200 by 100. The multiples 2
    // and 0.5 therefore mean 400 by 50, and halfway from 100 by 100 that is 250 by 75.
    EXPECT_EQ(tween->cacheRectTransform()->Size(), Vector2(250, 75));
    tween->setScale(true);
    // The same start read as multiples of the creation size: 100 / 200 and 100 / 100.
    EXPECT_EQ(tween->scaleFrom(), Vector2(0.5f, 1));

    UITweenSize::Begin(tween->Object(), 1, {50, 25})->Sample(0.5f, false);
    // Begin starts from the present 250 by 75 and takes 50 by 25 as a plain size, even though
    // multiples were just switched on.
    EXPECT_EQ(tween->value(), Vector3(150, 50, 0));
}

TEST_F(UITweens, OnlyTheUniformScaleFactoryLeavesAFinishedTweenAsleep) {
    UITweenScale::Begin(object, 0, 2.0f);
    UITweenRotation::Begin(object, 0, Vector3(0), false);
    // The first scale tween has finished and is asleep. This factory does not wake it, so the
    // scale stays at 2, while the rotation tween below does start again and reaches 30 degrees.
    UITweenScale::Begin(object, 0.5f, 3.0f);
    UITweenRotation::Begin(object, 0.5f, Euler({0, 0, 30}), false);
    Frames(4, 0.25f);
    EXPECT_EQ(rect->LocalScale(), Vector3(2));
    EXPECT_THAT(rect->LocalEulerAngles(), Near(Vector3(0, 0, 30)));
}

TEST(UISpringStep, CompoundsByTheMillisecond) {
    // The share is 1 - (1 - strength / 1000)^ms. A frame of 1/60 s rounds to 17 ms, so strength 10
    // gives 1 - 0.99^17 = 0.15706. Five seconds count as one: 1 - 0.999^1000 = 0.63230. Strength
    // 2000 is held to a share of 1 and -5 to 0, and 0.4 ms rounds to no step at all.
    const std::array<float, 3> cases[] = {
        {10, 1.0f / 60, 0.15706f}, {1, 5, 0.63230f}, {2000, 0.001f, 1}, {-5, 1, 0}, {10, 0.0004f, 0}};
    for (const auto& [strength, seconds, share] : cases)
        EXPECT_NEAR(UISpringPositionAxis::SpringLerp(strength, seconds), share, 1e-4f) << strength << " " << seconds;
}

TEST_F(UITweens, ASpringSnapsWithinTheThresholdOfItsFirstMove) {
    const auto spring = UISpringPositionX::Begin(object, {1000, 0, 7}, 10);
    spring->setUseAnchoredPosition(true);
    spring->setIgnoreTimeScale(true);
    // The spring must still move with time scaled to 0, since it was told to ignore the scale.
    Time::SetScale(0);
    int arrivals = 0;
    spring->onFinished().Add([&](const Ref<SceneObject>&) { ++arrivals; });
    Frames(5, 0.1f);
    // Each frame of 100 ms leaves 0.99^100 = 0.366 of the way, so five leave 6.57 of 1000. The
    // sixth leaves about 2.4, which is near enough to snap. The 7 in z does not hold this up, as
    // an anchored position has no z.
    EXPECT_NEAR(rect->AnchoredPosition().x, 993.43f, 0.01f);
    Frames(1, 0.1f);
    EXPECT_EQ(rect->AnchoredPosition().x, 1000);
    EXPECT_FALSE(spring->IsEnabled());

    UISpringPositionX::Begin(object, {1002, 0, 0}, 10);
    Frames(1, 0.01f);
    // One step of 10 ms would leave about 1.8 of these 2 units. It snaps because the threshold is
    // still the one set by the move of 1000.
    EXPECT_EQ(rect->AnchoredPosition().x, 1002);
    EXPECT_EQ(arrivals, 1) << "beginning drops the listeners";
}

TEST_F(UITweens, ASpringOfOneAxisNeverArrivesWhileAnotherDiffers) {
    const auto spring = UISpringPositionAxis::Begin(object, {50, 100, 20}, 1, 10);
    Frames(10, 0.5f);
    EXPECT_THAT(rect->LocalPosition(), Near(Vector3(0, 100, 0), 0.01f));
    // The y axis is practically there, but x and z are still 50 and 20 away. Arrival looks at the
    // whole position, so the spring keeps running.
    EXPECT_TRUE(spring->IsEnabled());
    spring->setAxis(2);
    Frames(3, 0.5f);
    EXPECT_EQ(rect->LocalPosition(), Vector3(50, 100, 20));
}

class UIFlights : public UITweens {
protected:
    // The members below are initialised before this body runs, so the flight and target already
    // exist here.
    UIFlights() {
        flight->onFinished().Add([this] { events += 'F'; });
        flight->onTrigger().Add([this] { events += 'T'; });
        flight->onLose().Add([this] { events += 'L'; });
        target->SetPosition({100, 0, 0});
    }

    Vector3 After(int frames) {
        Frames(frames, 0.25f);
        return rect->Position();
    }

    Ref<UITweenToTarget2D> flight = object->AddComponent<UITweenToTarget2D>();
    Ref<Transform> target = SceneObject::Create("Target")->GetTransform();
    std::string events;
};

TEST_F(UIFlights, NeedADurationOrAVelocity) {
    flight->setDuration(-0.5f);
    flight->BeginTween();
    // The duration is negative and the velocity is still at its default of -1, so neither gives a
    // flight time.
    EXPECT_THAT(log.Errors(), testing::ElementsAre("BeginTween failed m_fVelocity:-1  fDuration:-0.5"));
}

TEST_F(UIFlights, WaitFlyTriggerAndFinish) {
    flight->setTargetPos({1000, 0, 0});
    flight->setDuration(9);
    flight->setVelocity(500);
    flight->setTriggerDistance(300);
    flight->BeginTween(0.5f);
    // The flight is still in its delay of 0.5 s.
    EXPECT_EQ(After(2).x, 0);
    // The velocity wins over the duration of 9: 1000 / 500 makes a flight of 2 s, and one second
    // of it has passed.
    EXPECT_EQ(After(4).x, 500);
    flight->StopTween();
    EXPECT_EQ(After(4).x, 500);
    // Enabling resumes a stopped flight where it was, with no new delay. Two frames later 250 are
    // left, which is inside the trigger distance of 300.
    flight->SetEnabled(true);
    EXPECT_EQ(After(2).x, 750);
    EXPECT_EQ(events, "T");
    EXPECT_EQ(After(5).x, 1000);
    EXPECT_EQ(events, "TF");
    EXPECT_FALSE(flight->IsEnabled());

    flight->BeginTween(0.5f);  // No distance to go.
    After(1);
    // The trigger distance is checked during the delay too, so T comes in the first frame. F waits
    // until the 0.5 s are over.
    EXPECT_EQ(events, "TFT");
    After(1);
    EXPECT_EQ(events, "TFTF");
}

TEST_F(UIFlights, FollowTheirTargetUntilItIsLost) {
    flight->setTranTarget(target);
    flight->setOffset2D({0, 10, 0});
    flight->setDuration(0.5f);
    flight->setFollow(true);
    flight->BeginTween();
    EXPECT_EQ(After(1), Vector3(50, 5, 0));
    After(3);
    target->SetPosition({300, 0, 0});
    // The flight has finished but goes on following, so it jumps with its target in one frame,
    // offset included.
    EXPECT_EQ(After(1), Vector3(300, 10, 0));
    DestroyImmediate(target->Object());
    After(2);
    EXPECT_EQ(events, "FL");

    flight->BeginTween();
    // Without a target the flight ends at its plain target position, here the origin, and the
    // offset of 10 is not added.
    EXPECT_EQ(After(2), Vector3(0));
    EXPECT_EQ(events, "FLF") << "a flight without a target has none to lose";
}

TEST_F(UIFlights, ArcRoundTheControlPoint) {
    flight->setDuration(1);
    flight->setArc(true);
    flight->setControlPoint({100, 0, 0});
    flight->setTargetPos({100, 200, 0});
    flight->BeginTween();
    // The path turns about the control point while its radius changes from 100 at the start to 200
    // at the end. Halfway that is 45 degrees at radius 150, or 106.066 along each axis.
    EXPECT_THAT(After(2), Near(Vector3(100 - 106.066f, 106.066f, 0), 0.01f));

    rect->SetPosition(Vector3(0));
    flight->setTargetPos({200, 0, 0});
    flight->BeginTween();
    // Start and end lie opposite each other, so the arc may pass on either side; glm::abs accepts
    // both.
    EXPECT_THAT(glm::abs(After(2)), Near(Vector3(100, 100, 0), 0.01f)) << "half a turn stays in the plane of the UI";
}

TEST_F(UIFlights, ATriggerListenerCanBeginTheNextFlightOnTheLastStep) {
    flight->setTargetPos({100, 0, 0});
    flight->setDuration(0.25f);
    flight->setTriggerDistance(1);
    flight->onTrigger().Add([&] {
        // Resetting returns the element to its start, so the next flight covers the full 100
        // again.
        flight->ResetTween();
        flight->setDuration(1);
        flight->BeginTween();
    });
    flight->BeginTween();
    // The first frame ends the short flight and starts the long one, and two more bring that
    // halfway. The old flight's last step must not finish the new one.
    EXPECT_EQ(After(3).x, 50);
}

TEST_F(UIFlights, EndWhereTheSceneCameraShowsTheTarget) {
    const auto stage = Instantiate(Spawn(R"({"name": "Stage", "children": [
        {"name": "Scene", "components": [{"Camera": {"fieldOfView": 90}}]},
        {"name": "Ui", "components": [{"Camera": {"orthographic": true, "orthographicSize": 360}}]},
        {"name": "Chest", "components": [{"Transform": {"localPosition": [5, 0, 10]}}]},
        {"name": "Coin", "components": [{"UITweenToTarget3D": {"m_targetCamera": "Scene", "m_uiCamera": "Ui",
            "m_tranTarget": "Chest", "m_v3Offset3D": [0, 1, 0], "m_v3Offset2D": [3, 0, 9], "m_fDuration": 0.25}}]}]})"));
    const auto coin = stage->GetComponentInChildren<UITweenToTarget3D>();
    coin->BeginTween();
    After(1);
    // At depth 10 a 90 degree view reaches 10 up from its centre, which the UI camera shows as
    // 360. An x of 5 therefore becomes 180.
    EXPECT_THAT(coin->targetPosition(), Near(Vector3(180, 0, 0), 0.01f));
    // The 3D offset is added before projection, so 1 up becomes 36. The 2D offset is added
    // afterwards, 180 + 3, and its z of 9 is dropped.
    EXPECT_THAT(coin->GetTransform()->Position(), Near(Vector3(183, 36, 0), 0.01f));
}

}  // namespace
}  // namespace vokri::DudoDod::UIWidgetKit
