/*
 * Checks the layout side of the user interface: rectangles anchored to their parents, canvases
 * that follow the screen or a camera, groups that pass their effect down, and the queue that
 * rebuilds elements before drawing. Rectangle values are views of one stored state, so the tests
 * set one and read others. Components that count or journal their callbacks show how often and in
 * which order changes are announced.
 */
#include "platform/ui/canvas/Canvas.h"

#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/Rebuilds.h"
#include "platform/ui/canvas/RectUtility.h"
#include "tests/support/Matchers.h"
#include "tests/support/WorldTest.h"

namespace vokri::engine {
namespace {

using test::Near;
using testing::ElementsAre;
using testing::Optional;

struct Listener : UiComponent {
    void OnRectResized() override { ++resizes; }
    void OnGroupChanged() override { ++groupChanges; }
    void OnCanvasChanged() override { ++canvasChanges; }

    int resizes = 0, groupChanges = 0, canvasChanges = 0;
};

class Rectangles : public test::WorldTest {
protected:
    // Centred on its pivot, the parent spans -200 to 200 across and -100 to 100 up, which the
    // numbers in the tests build on.
    Rectangles() { parent->SetSizeDelta({400, 200}); }

    const Ref<RectTransform> parent = RectTransform::Create("Parent");
    const Ref<RectTransform> child = RectTransform::Create("Child", parent);
};

TEST_F(Rectangles, AnchorsPivotOffsetsAndPositionAreViewsOfOneState) {
    // The anchors span the left half of the top edge, from -200 to 0. The width is that span of
    // 200 less 20, and the height is 30. The pivot lies 10 right of and 5 below the top left
    // anchor, at (-190, 95).
    child->SetAnchors({0, 1}, {0.5f, 1});
    child->SetPivot({0, 1});
    child->SetSizeDelta({-20, 30});
    child->SetAnchoredPosition({10, -5});
    EXPECT_THAT(child->GetRect(), Near(Rect{0, -30, 180, 30}));
    EXPECT_THAT(child->LocalPosition(), Near(Vector3(-190, 95, 0)));
    EXPECT_THAT(child->OffsetMax(), Near(Vector2(-10, -5)));

    child->SetLocalPosition({-200, 100, 7});
    EXPECT_THAT(child->AnchoredPosition3D(), Near(Vector3(0, 0, 7)));
    // Moves the lower left corner alone: to -200 + 50 = -150 and 100 - 40 = 60, while the upper
    // right one stays at (-20, 100).
    child->SetOffsetMin({50, -40});
    EXPECT_THAT(child->RectInParent(), Near(Rect{-150, 60, 130, 40}));
    child->SetSizeAlong(0, 60);
    EXPECT_THAT(child->Size(), Near(Vector2(60, 40)));
    // Leaves 10 free at the right: 200 - 10 - 25 = 165. The other axis is untouched.
    child->DockTo(Edge::Right, 10, 25);
    EXPECT_THAT(child->RectInParent(), Near(Rect{165, 60, 25, 40}));

    // An infinite size is refused and changes neither axis.
    child->SetSizeDelta({kInfinity, 0});
    EXPECT_THAT(child->Size(), Near(Vector2(25, 40)));
}

TEST_F(Rectangles, ResizingTellsStretchedDescendantsAndOnlyMovesTheOthers) {
    child->FillParent();
    const Ref<RectTransform> pinned = RectTransform::Create("Pinned", child);
    pinned->SetAnchors({1, 1}, {1, 1});
    const Ref<Listener> stretched = child->AddComponent<Listener>(), fixed = pinned->AddComponent<Listener>();

    parent->SetSizeDelta({600, 200});
    // Setting the same size again, or moving without resizing, tells nobody, so the count stays at
    // 1.
    parent->SetSizeDelta({600, 200});
    parent->SetAnchoredPosition({5, 0});

    EXPECT_EQ(stretched->resizes, 1);
    EXPECT_EQ(fixed->resizes, 0);
    // Half the new width plus the parent's shift: 300 + 5.
    EXPECT_THAT(pinned->Position(), Near(Vector3(305, 100, 0)));
}

TEST_F(Rectangles, ReparentingKeepsThePlaceOrTheAnchoredPositionAndCloningKeepsAll) {
    const Ref<RectTransform> other = RectTransform::Create("Other");
    other->SetAnchoredPosition({1000, 0});
    child->SetAnchors({0, 0}, {0, 0});
    child->SetAnchoredPosition({10, 10});

    // The clone keeps its anchored (10, 10) and so lands near the other parent's lower left
    // corner, (950, -50).
    const Ref<RectTransform> clone = Instantiate(child->Object(), other)->GetComponent<RectTransform>();
    EXPECT_THAT(clone->Position(), Near(Vector3(960, -40, 0)));
    // With true the world position stays and the anchored one is worked out anew: -190 - 950 =
    // -1140.
    child->SetParent(other, true);
    EXPECT_THAT(child->Position(), Near(Vector3(-190, -90, 0)));
    EXPECT_THAT(child->AnchoredPosition(), Near(Vector2(-1140, -40)));
}

TEST_F(Rectangles, ScreenPointsConvertWithAndWithoutACamera) {
    child->SetAnchoredPosition({100, 100});
    // Without a camera, world units are pixels and the child covers 50 to 150. Its lower edges
    // belong to it, its upper ones do not.
    EXPECT_TRUE(RectUtility::ContainsScreenPoint(*child, {50, 50}, nullptr));
    EXPECT_FALSE(RectUtility::ContainsScreenPoint(*child, {150, 100}, nullptr));

    const Ref<Camera> camera = Make<Camera>();
    camera->GetTransform()->SetPosition({0, 0, -500});
    const Vector2 point = RectUtility::WorldToScreen({110, 80, 0}, camera);
    EXPECT_THAT(RectUtility::ScreenToLocal(*child, point, camera), Optional(Near(Vector2(10, -20), 0.1f)));
    // The rectangle is now behind the camera, so the view ray does not meet its plane.
    camera->GetTransform()->SetPosition({0, 0, 500});
    EXPECT_EQ(RectUtility::ScreenToLocal(*child, point, camera), std::nullopt);

    child->SetLocalScale({0, 0, 0});
    EXPECT_FALSE(RectUtility::ContainsScreenPoint(*child, {500, 500}, nullptr));
    // Seen edge-on, the plane is parallel to the line of sight and no point can be given.
    child->SetLocalEulerAngles({0, 90, 0});
    EXPECT_EQ(RectUtility::ScreenToLocal(*child, {0, 0}, nullptr), std::nullopt);
}

TEST_F(Rectangles, ATrackerReleasesOnlyWhatItStillDrives) {
    const Ref<Component> first = Make<Listener>(), second = Make<Listener>();
    DrivenTracker earlier, later;
    earlier.Add(first, parent, DrivenValues::SizeX);
    earlier.Add(first, parent, DrivenValues::SizeY);
    earlier.Add(first, child, DrivenValues::Pivot);
    // The second driver takes the child over, which ends the first one's hold on its pivot.
    later.Add(second, child, DrivenValues::Anchors);
    EXPECT_EQ(parent->Driven(), DrivenValues::Size);

    // Frees both axes of the parent but must leave the child alone, as it belongs to the later
    // tracker by now.
    earlier.Clear();
    EXPECT_EQ(parent->Driven(), DrivenValues::None);
    EXPECT_EQ(child->Driver(), second);
    EXPECT_EQ(child->Driven(), DrivenValues::Anchors);
}

using Canvases = test::WorldTest;

TEST_F(Canvases, TheScalerSizesTheRootAtOnceAndFollowsTheScreen) {
    Screen::ReportSize(2560, 1080);
    const Ref<CanvasScaler> scaler = Make<CanvasScaler>();
    const Ref<RectTransform> root = scaler->GetRectTransform();
    const Ref<Canvas> nested = Make<Canvas>("Nested", root);
    const Ref<Listener> listener = Make<Listener>("Listener", nested->GetTransform());
    // No frame has run yet. The scale follows the width, 2560 / 1280 = 2, which leaves 1080 / 2 =
    // 540 units of height.
    EXPECT_THAT(root->GetRect(), Near(Rect{-640, -270, 1280, 540}));
    EXPECT_THAT(root->WorldCorners()[2], Near(Vector3(2560, 1080, 0)));
    EXPECT_EQ(nested->ScaleFactor(), 2);

    // Now the height counts: 360 / 720 = 0.5, so the width is 720 / 0.5 = 1440. Both changes
    // together reach the listener as one notice.
    scaler->SetMatchWidthOrHeight(1);
    Screen::ReportSize(720, 360);
    Frames(2);
    EXPECT_THAT(root->Size(), Near(Vector2(1440, 720)));
    EXPECT_EQ(listener->canvasChanges, 1);

    // An empty screen gives no usable scale, so the last size is kept.
    Screen::ReportSize(0, 0);
    Frames(1);
    EXPECT_THAT(root->Size(), Near(Vector2(1440, 720)));
}

TEST_F(Canvases, ACameraCanvasCoversTheView) {
    const Ref<Camera> camera = Make<Camera>();
    camera->GetTransform()->SetEulerAngles({20, 45, 0});
    const Ref<Canvas> canvas = Make<Canvas>();
    canvas->SetMode(CanvasMode::Camera);
    // Until a camera is set, the canvas reports that it behaves as an overlay.
    EXPECT_EQ(canvas->Mode(), CanvasMode::Overlay);
    canvas->SetCamera(camera);

    for (const bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        Frames(1);
        const auto corners = canvas->GetComponent<RectTransform>()->WorldCorners();
        // Corner 0 is the lower left and corner 2 the upper right, so between them they pin down
        // the whole view.
        EXPECT_THAT(RectUtility::WorldToScreen(corners[0], camera), Near(Vector2(0, 0), 0.1f));
        EXPECT_THAT(RectUtility::WorldToScreen(corners[2], camera), Near(Vector2(1280, 720), 0.1f));
    }
}

TEST_F(Canvases, GroupsCombineAndAnnounceChanges) {
    const Ref<CanvasGroup> outer = Make<CanvasGroup>();
    const Ref<CanvasGroup> inner = Make<CanvasGroup>("Inner", outer->GetTransform());
    const Ref<Listener> listener = Make<Listener>("Listener", inner->GetTransform());
    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.5f);
    outer->SetInteractable(false);
    // The three changes above add up to one notice.
    EXPECT_EQ(listener->groupChanges, 1);
    EXPECT_EQ(CanvasGroup::EffectAt(listener->GetTransform()).alpha, 0.25f);
    EXPECT_FALSE(CanvasGroup::EffectAt(listener->GetTransform()).interactable);

    // Cuts the inner group off from the outer one. Once disabled, the inner group no longer
    // counts, its cut included, and the outer one applies again.
    inner->SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::EffectAt(listener->GetTransform()).interactable);
    inner->SetEnabled(false);
    EXPECT_FALSE(CanvasGroup::EffectAt(listener->GetTransform()).interactable);
}

class RebuildQueue : public test::WorldTest {
protected:
    struct Element : Component, Rebuildable {
        // Journals the name with the stage as a number: 0 to 2 are layout stages, 3 is graphics.
        // The hook runs in stage 1, so a test can interfere when stage 0 is over for everyone.
        void Rebuild(RebuildStage stage) override {
            journal->push_back(Name() + std::to_string(static_cast<int>(stage)));
            EXPECT_EQ(Rebuilds::IsRebuildingLayout(), stage != RebuildStage::Graphics);
            if (stage == RebuildStage::Layout) onLayout();
        }
        void LayoutComplete() override { journal->push_back(Name() + "!"); }

        std::vector<std::string>* journal = nullptr;
        Delegate<void()> onLayout;
    };

    Ref<Element> Queued(std::string name, const Ref<Transform>& parent = nullptr) {
        const Ref<Element> element = Make<Element>(std::move(name), parent);
        // Has to be set before the first rebuild, because Rebuild writes through this pointer
        // unchecked.
        element->journal = &journal;
        Rebuilds::QueueLayout(element);
        return element;
    }

    std::vector<std::string> journal;
};

TEST_F(RebuildQueue, RunsStageByStageParentsFirstAndEachElementOnce) {
    // The child is queued before its parent and then moved below it, so the order has to come from
    // the depth at the time of the rebuild. Queueing it twice has no effect, and the second frame
    // has nothing left but "draw".
    const Ref<Element> child = Queued("c"), parent = Queued("p");
    child->GetTransform()->SetParent(parent->GetTransform());
    Rebuilds::QueueLayout(child);
    Rebuilds::QueueGraphic(child);
    Rebuilds::BeforeDraw().Add([&] { journal.push_back("draw"); });
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("p0", "c0", "p1", "c1", "p2", "c2", "p!", "c!", "c3", "draw", "draw"));
}

TEST_F(RebuildQueue, SkipsWhatIsRemovedOrDestroyedEvenInMidRebuild) {
    const Ref<Element> a = Queued("a"), removed = Queued("r"), destroyed = Queued("d");
    Rebuilds::Remove(Queued("never"));
    DestroyImmediate(Queued("gone"));
    // Runs in "a1", when the other two have had stage 0 and drop out of the rest. The nested Flush
    // does nothing, and the exception is logged without costing "a" its remaining stages.
    a->onLayout = [&] {
        Rebuilds::Remove(removed);
        DestroyImmediate(destroyed);
        Rebuilds::Flush();
        throw std::runtime_error("bad layout");
    };
    Rebuilds::Flush();
    EXPECT_THAT(journal, ElementsAre("a0", "r0", "d0", "a1", "a2", "a!"));
    EXPECT_EQ(log.Count("bad layout"), 1);
    log.Clear();
}

TEST_F(RebuildQueue, AnElementThatKeepsQueueingItselfStarvesNoOne) {
    const Ref<Element> restless = Queued("r");
    // Queues itself again from each layout pass. The repeats are limited, so Flush returns and the
    // graphics stage still comes last.
    restless->onLayout = [&] { Rebuilds::QueueLayout(restless); };
    Rebuilds::QueueGraphic(restless);
    Rebuilds::Flush();
    EXPECT_GT(std::ranges::count(journal, "r1"), 1);
    EXPECT_EQ(journal.back(), "r3");
}

}  // namespace
}  // namespace vokri::engine
