/*
 * Runs camera effects on real scene objects and checks what they leave behind: the recorded
 * texture copies, material properties, camera transforms, clip planes and live objects. Objects
 * are built from JSON by With, where "mat" stands for the fixture's material, and then advanced by
 * Frames. A Ref tests false once its object is destroyed, so many checks for freed resources are
 * plain EXPECT_FALSE calls on a handle taken earlier. Order matters in such tests: the handle must
 * be read before the step that destroys its object.
 */
#include <fmt/core.h>

#include "platform/render/Drawing.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "scenekit/camera/TriskMirror.h"
#include "scenekit/vfx/CamCapture.h"
#include "scenekit/vfx/PyramidEffects.h"
#include "scenekit/vfx/VFXCameraShake.h"
#include "tests/scenekit/vfx/VfxTest.h"

namespace vokri::test {
namespace {

using namespace engine;
using DudoDod::VFXKit::VFXCameraShake;
using testing::Not;

struct ImageEffectsTest : VfxTest {
    /// The copies that an effect makes of one picture, each as its size and "plain", "mat" or a pass number.
    std::string CopiesOf(const std::string& effect, int width, int height) {
        // The camera entry comes first in the JSON and the effect is appended to the same object,
        // so the effect works on the camera returned here.
        const auto camera = With<Camera>(R"({"Camera": {}}, )" + effect);
        // A width of 0 leaves the camera without a target texture. The cases of size 0 x 0 expect
        // an empty string, that is, no copies at all.
        if (width > 0) camera->targetTexture = CreateAsset<RenderTexture>(RenderTextureDesc{width, height});
        Frames(1);
        std::string text;
        Ref<RenderTexture> last;
        for (const auto& [source, destination, through, pass] : Drawing::Record().copies) {
            // Each copy has to read what the copy before it wrote; the first is exempt because
            // last is still null. An effect that skips a stage would otherwise show the right
            // sizes and go unnoticed.
            EXPECT_TRUE(!last || source == last) << "the chain breaks after " << text;
            last = destination;
            text += destination == camera->targetTexture ? "out" : fmt::format("{}x{}", last->Width(), last->Height());
            text += !through ? ":plain " : pass == kAllPasses ? ":mat " : fmt::format(":{} ", pass);
        }
        // By now the frame is over, so a temporary texture still on loan is one the effect did not
        // give back.
        EXPECT_EQ(TemporaryTextures::OnLoan(), 0u);
        DestroyImmediate(camera->Object());
        return text;
    }
};

TEST_F(ImageEffectsTest, DrawTheirPassesAndReturnEveryTexture) {
    const std::string blur = R"("_matPostDown": "mat", "_matPostUp": "mat")";
    const std::string bloom = R"("bloomMat": "mat")";
    const std::string demo = R"("blurMat": "mat", "useBlur": true)";
    const std::string shadow = R"("m_blurMaterial": "mat", "m_bUseBlur": true)";
    // Sizes halve with integer division and stay at 1 or more: 11 x 3 quartered is 2 x 1, as 3 / 4
    // = 0 is raised to 1. With 99 bloom samples, 1 x 14 goes to 1 x 7 and 1 x 3 and then turns
    // back, since the next height would be 1. Counts below the minimum still give one step for two
    // of the effects, while a ProjectorBlur count of 0 gives a plain copy. An effect without its
    // material also passes the picture on unchanged.
    const struct {
        std::string type, fields;
        int width, height;
        std::string copies;
    } cases[] = {
        {"PostProcessDualKawaseBlur", blur, 1920, 1080, "960x540:plain 480x270:mat 960x540:mat out:mat "},
        {"PostProcessDualKawaseBlur", blur + R"(, "_iteration": -3)", 1, 1, "1x1:plain out:mat "},
        {"PostProcessDualKawaseBlur", blur + R"(, "_isRun": false)", 8, 8, "out:plain "},
        {"PostProcessDualKawaseBlur", "", 8, 8, "out:plain "},
        {"BloomRenderer", bloom, 8, 8, "4x4:0 out:3 "},
        {"BloomRenderer", bloom + R"(, "bloomSampleCount": 3)", 540, 270,
         "270x135:0 135x67:1 67x33:1 135x67:2 270x135:2 out:3 "},
        {"BloomRenderer", bloom + R"(, "bloomSampleCount": 99, "debug": true)", 1, 14, "1x7:0 1x3:1 1x7:2 out:4 "},
        {"BloomRenderer", "", 8, 8, "out:plain "},
        {"BlurDemo", demo, 11, 3, "2x1:mat 2x1:mat 2x1:mat 2x1:mat 2x1:mat out:mat "},
        {"BlurDemo", demo + R"(, "times": -1)", 8, 8, "2x2:mat out:mat "},
        {"BlurDemo", demo, 0, 0, ""},
        {"BlurDemo", "", 8, 8, "out:plain "},
        {"ProjectorBlur", shadow + R"(, "m_iBlurCount": 1)", 8, 8, "2x2:mat 2x2:mat 2x2:mat out:mat "},
        {"ProjectorBlur", shadow + R"(, "m_iBlurCount": 0)", 8, 8, "out:plain "},
        {"ProjectorBlur", shadow, 0, 0, ""},
    };
    for (const auto& [type, fields, width, height, copies] : cases)
        EXPECT_EQ(CopiesOf("{\"" + type + "\": {" + fields + "}}", width, height), copies) << type << ' ' << fields;
    // The cases share one material, so this reads the value left by the last case that wrote
    // "offset".
    EXPECT_FLOAT_EQ(material->GetFloat("offset"), 0.0015625f);

    // Each level costs one copy down and one up, so 16 copies mean 8 levels. Halving 64 reaches 1
    // x 1 at the sixth level, so it is the count that is capped and not the size that ends the
    // chain.
    CopiesOf(R"({"PostProcessDualKawaseBlur": {"_iteration": 99, )" + blur + "}}", 64, 64);
    EXPECT_EQ(Drawing::Record().copies.size(), 16u);
}

TEST_F(ImageEffectsTest, BloomPassesItsCurveToTheMaterial) {
    CopiesOf(R"({"BloomRenderer": {"bloomMat": "mat", "intensity": 0.5}})", 8, 8);
    // The tolerance of 1e-6 is tight enough to tell 0.49999 from a plain 0.5.
    EXPECT_THAT(material->GetVector("_Filter"), Near(Vector4(1, 0.5f, 1, 0.49999f), 1e-6f));
    // 0.21404 is 0.5 converted from sRGB gamma to linear, so the intensity is not passed on as it
    // was entered.
    EXPECT_NEAR(material->GetFloat("_Intensity"), 0.21404f, 1e-5f);
    // The source of the first copy is the untouched picture, before any halving.
    EXPECT_EQ(material->GetTexture("_SourceTex"), Drawing::Record().copies.front().source);
}

// Initialisers run in the order of declaration, so capture has to stay above camera, and camera
// above target. The JSON gives the camera no target texture; the one kept here was put there while
// the component was being set up.
struct CamCaptureTest : VfxTest {
    Ref<Common::Util::CamCapture> capture = With<Common::Util::CamCapture>(
        R"({"Camera": {"backgroundColor": "#00FF00"}}, {"CamCapture": {"showCapture": "Quad", "hiddenUI": "Panel"}})",
        R"({"name": "Quad", "components": [{"MeshRenderer": {"materials": ["mat"]}}]}, {"name": "Panel"})");
    Ref<Camera> camera = capture->GetComponent<Camera>();
    Ref<RenderTexture> target = camera->targetTexture;
    std::vector<Ref<Entity>> calls;

    void Capture() {
        capture->DoCaptureAndRotateScale([this](const Ref<Entity>& ui, const Ref<Entity>&) { calls.push_back(ui); });
    }
};

TEST_F(CamCaptureTest, TwistsThenShrinksAndLeavesNothingBehind) {
    const Ref<Transform> quad = capture->showCapture->GetTransform();
    // A start size other than 1 shows that the shrinking multiplies the quad's own scale: 11 x
    // 0.95 = 10.45 after four frames.
    quad->SetLocalScale(Vector3(11));
    Capture();
    const auto snapshot = material->MainTexture().As<Texture2D>();
    // Reading pixel (1279, 719) needs a picture of at least 1280 x 720, and its colour is the
    // camera's background, #00FF00.
    EXPECT_EQ(snapshot->Pixel(1279, 719), (Color32{0, 255, 0, 255}));
    // Joined with "or", these must all be false right after the call: the target is freed, the
    // camera is off, no active target remains set, and the panel is hidden.
    EXPECT_FALSE(target || camera->IsEnabled() || Drawing::ActiveTarget().WasSet() ||
                 capture->hiddenUI->IsActiveSelf());

    // The twist passes -5 in the second frame, the factor is 0.95 in the fourth and 0.9 in the fifth.
    Frames(4, 0.5f);
    EXPECT_FLOAT_EQ(quad->LocalScale().x, 10.45f);
    EXPECT_EQ(material->GetFloat("_twist"), -15);
    EXPECT_EQ(material->GetFloat("_alpha"), 0.5f);
    EXPECT_TRUE(calls.empty());
    Frames(2, 0.5f);
    // ElementsAre also fixes the number of calls: the callback runs once, with the hidden panel as
    // its first argument.
    EXPECT_THAT(calls, testing::ElementsAre(capture->hiddenUI));
    EXPECT_FALSE(snapshot || capture->Object()->IsActiveSelf() || quad->Object()->IsActiveSelf());
}

TEST_F(CamCaptureTest, WithNothingToShowItIsSpentAndNeverCallsBack) {
    capture->showCapture = nullptr;
    Capture();
    // The second call finds the target already used up and must cope with that.
    Capture();
    Frames(3);
    EXPECT_FALSE(target);
    EXPECT_TRUE(calls.empty());
}

TEST_F(CamCaptureTest, DestructionFreesAnUnusedTarget) {
    DestroyImmediate(capture->Object());
    EXPECT_FALSE(target);
}

TEST_F(CamCaptureTest, DestructionSparesATargetThatItsOwnerTookBack) {
    const auto lent = CreateAsset<RenderTexture>(RenderTextureDesc{4, 4});
    mainCamera->targetTexture = lent;
    const auto borrower = mainCamera->AddComponent<Common::Util::CamCapture>();
    // The owner takes the texture back before the component dies. Cleanup must therefore go by
    // what the camera holds at that moment; freeing a texture remembered from the start would
    // destroy lent.
    mainCamera->targetTexture = nullptr;
    DestroyImmediate(borrower);
    EXPECT_TRUE(lent);
}

struct CameraShakeTest : VfxTest {
    Ref<Transform> eye = mainCamera->GetTransform();

    // The effect is placed on the z axis with the camera at the origin, so the line between them
    // is z and distance is their exact separation.
    Ref<VFXCameraShake> ShakeAt(float distance, const std::string& fields) {
        const auto shake = With<VFXCameraShake>(R"({"VFXCameraShake": {)" + fields + "}}");
        shake->GetTransform()->SetPosition({0, 0, distance});
        return shake;
    }
    // The position is compared exactly, because the shake has to put the camera back without
    // rounding residue; only the rotation has a tolerance.
    bool IsAtRest() const { return eye->Position() == Vector3() && Approximately(eye->Rotation(), Quaternion()); }
};

TEST_F(CameraShakeTest, SwingsAlongTheLineToTheEffectAndEndsExactlyOnTime) {
    // With the time scale at 0 the shake still has to advance, so it must run on unscaled time.
    Time::SetScale(0);
    const auto shake = ShakeAt(50, R"("easeType": "Linear", "delay": 0.25, "speed": 8, "useEnable": false)");
    Frames(1, 0.25f);
    EXPECT_TRUE(IsAtRest());
    // Amplitude 0.5 x 0.5, phase 0.25 x 0.25.
    Frames(1, 0.25f);
    // The sine's argument is speed times phase, 8 x 0.0625 = 0.5, which puts z at about -0.015.
    // Distance 50 halves the amplitude, and the next test shows that 100 brings it to zero.
    EXPECT_THAT(eye->Position(), Near(Vector3(0, 0, -0.25f * std::sin(0.5f) * 0.25f / 2), 1e-6f));
    EXPECT_THAT(eye->Forward(), Not(Near(kForward, 1e-6f)));
    Frames(1, 0.25f);
    EXPECT_TRUE(IsAtRest());
    EXPECT_FALSE(shake->IsEnabled());

    shake->Play();
    // Two frames end in the middle of the shake only if the delay of 0.25 runs again. Without it,
    // 0.5 seconds would already reach the end and the camera would be at rest.
    Frames(2, 0.25f);
    EXPECT_FALSE(IsAtRest());
}

TEST_F(CameraShakeTest, DistanceWeakensAnEaseButNotTheCurve) {
    ShakeAt(100, R"("easeType": "Linear")");
    Frames(5);
    EXPECT_TRUE(IsAtRest());
    ShakeAt(100, "");
    Frames(5);
    EXPECT_FALSE(IsAtRest());
}

TEST_F(CameraShakeTest, KeepsATurnFromElsewhereButNotAMove) {
    ShakeAt(10, R"("easeType": "InCirc", "duration": 0.45, "loopStyle": "Loop")");
    Frames(2, 0.1f);
    eye->SetEulerAngles({0, 40, 0});
    Frames(5, 0.1f);
    eye->SetPosition({7, 7, 7});
    Frames(1, 0.1f);
    // These are the sine and cosine of 40 degrees, the turn made from outside, which outlives the
    // loop.
    EXPECT_THAT(eye->Forward(), Near(Vector3(0.642788f, 0, 0.766044f)));
    EXPECT_EQ(eye->Position(), Vector3()) << "a loop pins the camera";
}

TEST_F(CameraShakeTest, NoDurationLeavesAParentedCameraAsItWas) {
    const Ref<Transform> rig = SceneObject::Create("Rig")->GetTransform();
    eye->SetParent(rig);
    // Turning the rig after attaching the eye makes the eye's world forward kRight. A shake that
    // wrote an identity world rotation would swing it back to kForward.
    rig->SetEulerAngles({0, 90, 0});
    ShakeAt(10, R"("duration": 0)");
    Frames(2);
    EXPECT_THAT(eye->Forward(), Near(kRight));
}

struct MirrorTest : VfxTest {
    // Member initialisers run before this body, so camera is ready although it is declared further
    // down.
    MirrorTest() { camera->GetComponent<DudoDod::TriskMirror>()->mainCamera = mainCamera; }

    void LookFrom(Vector3 position) {
        mainCamera->GetTransform()->SetPosition(position);
        Frames(1);
    }

    Ref<Camera> camera = With<Camera>("", R"({"name": "Mirror"}, {"name": "Eye", "components": [
        {"Camera": {"aspect": 0.5}}, {"TriskMirror": {"mirrorPlane": "Mirror"}}, {"TriskMirrorPlane": {"mirrorPlane": "Mirror"}}]})");
};

TEST_F(MirrorTest, TheMirrorFillsThePictureFromEitherSide) {
    LookFrom({2, -4, -10});
    // The viewer's y of -4 is mirrored to 4, and the near plane lies 0.01 before the mirror, at
    // 3.99.
    EXPECT_THAT(camera->GetTransform()->Position(), Near(Vector3(2, 4, -10)));
    EXPECT_FLOAT_EQ(camera->nearClip, 3.99f);
    // The depth of 4 is the distance to the mirror's plane. Along the forward direction checked
    // below, this corner would be about 7.3 away, so the projection is skewed to the mirror and
    // does not follow the camera's own axis.
    EXPECT_THAT(camera->WorldToViewport({-5, 0, -5}), Near(Vector3(0, 0, 4)));
    EXPECT_THAT(camera->WorldToViewport({5, 0, 5}), Near(Vector3(1, 1, 4)));
    EXPECT_THAT(camera->GetTransform()->Forward(), Near(Normalized(Vector3(-2, -4, 10))));
    EXPECT_NEAR(camera->fieldOfView, 2 * 64.6232f, 1e-2f);

    LookFrom({2, 3, -10});
    // Seen from above, the z signs of the corners swap, or the picture would be upside down.
    EXPECT_THAT(camera->WorldToViewport({-5, 0, 5}), Near(Vector3(0, 0, 3)));
    EXPECT_THAT(camera->WorldToViewport({5, 0, -5}), Near(Vector3(1, 1, 3)));
}

TEST_F(MirrorTest, AnEyeOnTheMirrorChangesNothing) {
    LookFrom({0, 4, 0});
    const Matrix4 projection = camera->Projection();
    // Less the margin of 0.01, a height of 0.005 would give a near plane of -0.005. The camera has
    // to keep its last usable projection and near plane instead.
    for (const float height : {0.005f, 0.0f}) {
        LookFrom({0, height, 0});
        EXPECT_EQ(camera->Projection(), projection);
        EXPECT_FLOAT_EQ(camera->nearClip, 3.99f);
    }
    camera->GetComponent<DudoDod::TriskMirrorPlane>()->setNearClipPlane = false;
    LookFrom({0, 9, 0});
    // With the switch off the near plane stays at its old 3.99, while the projection still follows
    // the viewer to a depth of 9.
    EXPECT_FLOAT_EQ(camera->nearClip, 3.99f);
    EXPECT_THAT(camera->WorldToViewport({5, 0, -5}), Near(Vector3(1, 1, 9)));
}

TEST_F(MirrorTest, AMissingViewerFailsOnce) {
    camera->GetComponent<DudoDod::TriskMirror>()->mainCamera = nullptr;
    Frames(3);
    EXPECT_EQ(log.Errors().size(), 1u);
    log.Clear();
}

}  // namespace
}  // namespace vokri::test
