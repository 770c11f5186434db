/*
 * Exercises the scene, transform, screen, camera and animation helpers against a simulated world.
 * The first fixture builds a small tree in which two nodes share a name, so that a search result
 * reveals the search order. Other tests create just the objects they need and run a frame where
 * layout, deferred destruction or playback has to take effect. Failures that a helper reports
 * through the log are checked as log lines.
 */
#include "core/behaviour/GKBehaviour.h"
#include "core/util/CTools.h"
#include "core/util/RectTransformEx.h"
#include "core/util/TransformEx.h"
#include "platform/device/Screen.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawing.h"
#include "platform/render/PostProcess.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphics/RawImage.h"
#include "tests/support/Matchers.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldTest.h"

namespace vokri::test {
namespace {

using namespace engine;
using namespace testing;

class SceneTools : public WorldTest {
protected:
    static Ref<Transform> Node(std::string name, const Ref<Transform>& parent = nullptr) {
        return SceneObject::Create(std::move(name), parent)->GetTransform();
    }

    // The root holds a and c, a holds b, and both b and c have a child called target. The
    // declaration order matters, as each node needs its parent to exist already.
    Ref<Transform> root = Node("root");
    Ref<Transform> a = Node("a", root);
    Ref<Transform> b = Node("b", a);
    Ref<Transform> deepTarget = Node("target", b);
    Ref<Transform> c = Node("c", root);
    Ref<Transform> target = Node("target", c);
};

TEST_F(SceneTools, FindNamesAtAnyDepthButPathsOnlyFromTheParent) {
    a->Object()->SetActive(false);
    // The search goes down through a before it reaches c, and inactive nodes count, so the deeper
    // target wins.
    EXPECT_EQ(CTools::FindTransform("target", root), deepTarget);
    EXPECT_EQ(CTools::FindTransform("c/target", root), target);
    // A path starts at the given parent, and b is not a direct child of root.
    EXPECT_FALSE(CTools::FindTransform("b/target", root));
    // The scene object searches skip inactive branches, which leaves the target under c.
    EXPECT_EQ(CTools::FindSceneObject("target", nullptr), target->Object());
    EXPECT_THAT(CTools::FindSceneObjectAll("target", root->Object()), ElementsAre(target->Object()));
    // A name that contains a slash can still be found as a plain name at any depth.
    const Ref<Transform> slashed = Node("x/y", b);
    EXPECT_EQ(CTools::FindTransform("x/y", root), slashed);
    EXPECT_THAT(log.Lines(), IsEmpty());

    CTools::FindTransform("target", a, true);
    // A failed search logs one line for each node it went through, innermost first: the child
    // target, then c. A successful one logs a single line.
    CTools::FindTransform("none", c, true);
    EXPECT_THAT(log.Lines(), ElementsAre("<color=#FFFF00>CTools.FindTransform Success! name: target, parent: a</color>",
                                         HasSubstr("Failed! name: none, parent: target"),
                                         "<color=#FF0000>CTools.FindTransform Failed! name: none, parent: c</color>"));
}

TEST_F(SceneTools, SwitchRelayerAndClearChildren) {
    EXPECT_EQ(CTools::SetOnlyOneChildDoActive(root, "c", true), c);
    EXPECT_TRUE(c->Object()->IsActiveSelf() && !a->Object()->IsActiveSelf());
    CTools::ChangeLayer(root, "UI");
    // The layer change reaches grandchildren too, even below the inactive a.
    EXPECT_EQ(deepTarget->Object()->Layer(), 5);

    CTools::ClearChildList(root);
    // Children are destroyed at the end of the frame, so they still exist right after the call.
    EXPECT_FALSE(CTools::ObjIsNull(a));
    Frames(1);
    EXPECT_TRUE(CTools::ObjIsNull(a));
    EXPECT_THAT(CTools::getChildList(root), IsEmpty());
}

TEST_F(SceneTools, AClassIsKnownByItsFullNameAndTheFirstAnswerStands) {
    EXPECT_TRUE(CTools::HasClass("engine.Transform"));
    EXPECT_FALSE(CTools::HasClass("Transform"));
    EXPECT_FALSE(CTools::HasClass("DudoDod.GKBehaviour"));
    TypeRegistry::Register<DudoDod::GKBehaviour>();
    // The first answer for a name is remembered, so a type registered after the question stays
    // unknown. Register types before asking for them.
    EXPECT_FALSE(CTools::HasClass("DudoDod.GKBehaviour"));
}

TEST_F(SceneTools, FloatAccessorsTellWorldFromLocalSpace) {
    Vector3 v;
    TransformEx::SetTransformAxis(root, 10, 0, 0);
    // The angle is read back within a full turn: -270 becomes 90.
    TransformEx::AddLocalEulerAnglesAxis(root, 0, -270, 0, v.x, v.y, v.z);
    EXPECT_THAT(v, Near(Vector3(0, 90, 0)));
    TransformEx::AddLocalPositionByAxis(a, 0, 0, 1, v.x, v.y, v.z);
    EXPECT_THAT(v, Near(kForward));
    // With the root turned by 90 degrees, a's local step forward points along world x, to (11, 0,
    // 0). The 2 is added in world space, hence (11, 0, 2).
    TransformEx::AddTransformAxis(a, 0, 0, 2, v.x, v.y, v.z);
    EXPECT_THAT(v, Near(Vector3(11, 0, 2)));
    TransformEx::GetPostionOffset(a, root, v.x, v.y, v.z, false);
    EXPECT_THAT(v, Near(Vector3(1, 0, 2)));
    TransformEx::GetAxisOffset(root, 10, 0, 0, v.x, v.y, v.z, true);
    EXPECT_EQ(v, Vector3(0));
    TransformEx::TransformMoveByAxis(root, 10, 4, 0, 1);
    EXPECT_EQ(TransformEx::GetDistanceToPos(root, 10, 4, 0), 3);
    // A step longer than the remaining distance of 3 ends exactly on the goal and does not
    // overshoot.
    TransformEx::TransformMove(root, {10, 4, 0}, 99);
    EXPECT_EQ(root->Position(), Vector3(10, 4, 0));

    const Ref<RectTransform> rect = RectTransform::Create("rect");
    RectTransformEx::SetRectTransformAnchorPosition(rect, 3, 4);
    RectTransformEx::GetRectTransformAnchorPosition(rect, v.x, v.y);
    EXPECT_EQ(Vector2(v), Vector2(3, 4));
    EXPECT_EQ(rect->LocalPosition(), Vector3(3, 4, 0));
}

using ScreenTools = WorldTest;

TEST_F(ScreenTools, ResolutionScalesFromTheFirstSizeWithoutCompounding) {
    Screen::ReportSize(0, 0);
    CTools::SetScreenResolution(0);  // Too early to learn the size.
    Screen::ReportSize(1280, 720);
    // The second 0.5 applies to the first size learned, not to the current one, so the width stays
    // 640 and does not drop to 320. The rates 0 and 1.5 log their line but leave the size alone.
    for (const float rate : {0.5f, 0.5f, 0.0f, 1.5f}) CTools::SetScreenResolution(rate);
    EXPECT_EQ(Screen::Size(), Vector2(640, 360));
    EXPECT_EQ(log.Count("iScreenWidth: 1280, iScreenHeight: 720, fRate: "), 4);
}

TEST_F(ScreenTools, APointerOverNothingButItsOwnObjectIsNotOverTheUi) {
    Make<EventSystem>();
    const Ref<Transform> canvas = Make<Canvas>()->GetTransform();
    Make<RawImage>("self", canvas);
    // Runs a frame so that the new image is in place before it is tested for hits.
    Frames(1);
    const Vector2 center = Screen::Size() / 2.0f;
    EXPECT_FALSE(CTools::IsPointerOverUI({1, 1}, "other"));
    EXPECT_FALSE(CTools::IsPointerOverUI(center, "self"));
    EXPECT_TRUE(CTools::IsPointerOverUI(center, "other"));
    // The exemption holds only while the named object is the sole hit; a second image under the
    // pointer counts as UI even with the same name.
    Make<RawImage>("self", canvas);
    Frames(1);
    EXPECT_TRUE(CTools::IsPointerOverUI(center, "self"));
}

TEST_F(ScreenTools, TheViewTestIgnoresDepth) {
    const Ref<Camera> camera = Make<Camera>();
    EXPECT_TRUE(CTools::IsInCameraView(camera, {1, 0, 10}));
    // A point behind the camera passes, so a true answer does not mean that the point can be seen.
    EXPECT_TRUE(CTools::IsInCameraView(camera, {1, 0, -10}));
    EXPECT_FALSE(CTools::IsInCameraView(camera, {100, 0, 10}));
}

TEST_F(ScreenTools, ACaptureIsAJpegOfTheRectanglesSizeOnTheScreen) {
    const TempFolder folder;
    const Ref<Camera> camera = Make<Camera>();
    camera->backgroundColor = {1, 0, 0, 1};
    const Ref<RectTransform> frame = RectTransform::Create("frame");
    const Ref<RectTransform> part = RectTransform::Create("part", frame);
    frame->SetSizeDelta({640, 360});
    frame->SetPosition({0, 0, 10});
    // The fraction is cut off before scaling to the screen: 50.9 becomes 50 and then 100 pixels,
    // not 101.
    part->SetSizeDelta({50.9f, 20});

    CTools::CaptureScreenByRT(camera, part, frame, folder / "part.jpg");
    // The capture must clear the camera's target and the active target and return its temporary
    // textures, or later drawing would go to the wrong place.
    EXPECT_FALSE(camera->targetTexture || Drawing::ActiveTarget() || TemporaryTextures::OnLoan());
    const Ref<Texture2D> picture = CreateAsset<Texture2D>(1, 1);
    ASSERT_TRUE(picture->Decode(File::Read(folder / "part.jpg")));
    EXPECT_EQ(picture->Size(), Vector2(100, 40));
    // Checks the last pixel with a tolerance, because JPEG compression alters colours slightly.
    EXPECT_THAT(ToColor(picture->Pixel(99, 39)), Near(camera->backgroundColor, 0.02f));

    // A camera is an asset of the wrong kind, so the call reports false; the texture below is
    // accepted.
    EXPECT_FALSE(CTools::SaveAssetBundle2Texture(camera, folder / "copy.jpg"));
    EXPECT_TRUE(CTools::SaveAssetBundle2Texture(picture, folder / "copy.jpg"));
    EXPECT_THAT(folder.Read("copy.jpg"), StartsWith("\xFF\xD8"));
}

TEST_F(ScreenTools, ANegativeSpeedPlaysAClipFromItsEnd) {
    const Ref<ClipPlayer> player = Make<ClipPlayer>("Door");
    player->states.push_back({CreateAsset<AnimationClip>("open", 2.0f)});
    // An empty name falls back to the player's own clip. Playback backwards starts at the end, so
    // after half a second the time is 2 - 0.5 = 1.5.
    CTools::PalyAnimWithSpeed(player, "", -1);
    Frames(1, 0.5f);
    EXPECT_EQ(player->Find("open")->time, 1.5f);

    CTools::PalyAnimWithSpeed(player, "shut", 1);
    EXPECT_EQ(log.Count("<color=#990A00>CTools:PalyAnimReverse failed: gameObject = Door AnimName = shut"), 1);
}

TEST_F(ScreenTools, LookUpEffectsAndCameraStages) {
    const Ref<PostProcessProfile> profile = CreateAsset<PostProcessProfile>();
    profile->bloom = std::make_shared<BloomSettings>();
    EXPECT_EQ(CTools::GetPostProcessBloom(profile), profile->bloom);
    // A missing effect gives null and a log line, while the bloom found above logs nothing.
    EXPECT_EQ(CTools::GetPostProcessDepthField(profile), nullptr);
    EXPECT_THAT(log.Lines(), ElementsAre("depthOfField为空"));

    const Ref<VirtualCamera> rig = Make<VirtualCamera>();
    const Ref<CameraStage> stage = rig->AddComponent<CameraStage>();
    EXPECT_EQ(CTools::GetCameraRigComponent(rig, "Transposer"), stage);
    // The new stage answers to "Transposer" alone; another stage name and an unknown one both come
    // back empty.
    EXPECT_FALSE(CTools::GetCameraRigComponent(rig, "Composer") || CTools::GetCameraRigComponent(rig, "Other"));
}

}  // namespace
}  // namespace vokri::test
