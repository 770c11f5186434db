/*
 * Checks components that change the materials, colours or textures of graphics and renderers.
 * Templates reach the fixture's two materials as `own` and `special`, and tests compare against
 * them to tell whether a component swapped a material, wrote to it or worked on a copy. The glow
 * tests read the drawing record, so a frame has to run before each look at it. Objects are cloned
 * and destroyed midway to pin down who owns a copy.
 */
#include "platform/device/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Layers.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/RawImage.h"
#include "platform/ui/graphics/Shadow.h"
#include "platform/ui/graphics/Text.h"
#include "tests/support/FixedFont.h"
#include "tests/support/MeshTest.h"
#include "uikit/Types.h"
#include "uikit/effects/ImgEx.h"
#include "uikit/effects/RectMask3D.h"
#include "uikit/effects/TxtExGlow.h"
#include "uikit/effects/UIGradient.h"
#include "uikit/effects/UIGrayGroup.h"

namespace vokri::DudoDod::UIWidgetKit {
namespace {

using namespace engine;
using namespace Common::Extensions;
using test::Near;
using testing::ElementsAre;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGray{0.5f, 0.5f, 0.5f, 1};

class MaterialEffects : public test::MeshTest {
protected:
    MaterialEffects() {
        RegisterUIKitTypes();
        test::FixedFont::Install();
        assets["own"] = own;
        assets["special"] = special;
    }

    template <class T = Graphic>
    static Ref<T> At(const Ref<SceneMember>& top, std::string_view path) {
        // The path has to lead to an object; an empty one gives `top` itself.
        return top->GetTransform()->Find(path)->GetComponent<T>();
    }

    const Ref<Material> own = CreateAsset<Material>();
    const Ref<Material> special = CreateAsset<Material>();
};

class GrayGroups : public MaterialEffects {
protected:
    Ref<UIGrayGroup> ShowGroup(const std::string& settings) {
        const auto group =
            Show(R"({"name": "Group", "components": [{"UIGrayGroup": {)" + settings + R"(}}], "children": [
            {"name": "Icon", "components": [{"Image": {"material": "own"}}]},
            {"name": "Label", "components": [{"Text": {"color": "#FF0000"}}, {"Shadow": {"color": "#FF0000"}}, {"UIGradient": {}}]},
            {"name": "Hidden", "active": false, "components": [{"Text": {}}, {"UIGradient": {}}]}]})");
        Frames(1);
        return group->GetComponent<UIGrayGroup>();
    }

    // Icon shows the swap of materials, Label that of three colours: text, shadow and gradient.
    // The last check makes sure that greying does not switch the label off.
    void ExpectGray(const Ref<UIGrayGroup>& group, bool gray) {
        EXPECT_EQ(At(group, "Icon")->GetMaterial(), gray ? special : own);
        EXPECT_EQ(At(group, "Label")->GetColor(), gray ? kGray : kRed);
        EXPECT_EQ(At<Shadow>(group, "Label")->EffectColor(), gray ? kGray.WithAlpha(0.5f) : kRed);
        EXPECT_EQ(At<UIGradient>(group, "Label")->CurrentTopColor().r, gray ? 64 : 255);
        EXPECT_TRUE(At(group, "Label")->IsActive());
    }
};

TEST_F(GrayGroups, GreyAndRestoreWithoutRevealingOrTouchingWhatIsGone) {
    const auto group = ShowGroup(R"("_gray": "special")");
    group->setInteractable(false);
    ExpectGray(group, true);
    // Hidden children are greyed too, but must stay inactive.
    EXPECT_EQ(At(group, "Hidden")->GetColor(), kGray);
    EXPECT_FALSE(At(group, "Hidden")->Object()->IsActiveSelf());

    // This one goes while it is grey, so the group has to skip it when it restores the others.
    DestroyImmediate(At(group, "Hidden")->Object());
    group->setInteractable(true);
    ExpectGray(group, false);

    // Without a grey material the switch changes nothing, not even the colours.
    const auto withoutMaterial = ShowGroup("");
    withoutMaterial->setInteractable(false);
    ExpectGray(withoutMaterial, false);
}

TEST_F(GrayGroups, NeverTakeGreyForTheOriginalLook) {
    const auto group = ShowGroup(R"("_gray": "special", "_interactable": false)");
    ExpectGray(group, true);

    const auto added = Make<Image>("Added", group->GetTransform());
    // Collecting while grey takes in the new image and greys it. Icon and Label are grey already,
    // so the looks remembered for them must survive, or the later restore would bring back grey.
    group->Collect();
    EXPECT_EQ(added->GetMaterial(), special);
    // The clone is copied from grey children and still has to return to `own` and red, so the
    // remembered originals must reach it.
    const auto clone = Instantiate(group->Object(), root)->GetComponent<UIGrayGroup>();
    Frames(1);
    for (const auto& each : {group, clone}) {
        ExpectGray(each, true);
        each->setInteractable(true);
        ExpectGray(each, false);
    }
}

TEST_F(MaterialEffects, OneMaterialGoesToAllButTheExcludedAndTheInactive) {
    // Whatever its name says, `bIncludeChild` decides about inactive objects: Below gets the
    // material in both rounds, Hidden just in the second. An exclusion holds for its own object
    // and not for the children under it.
    for (const bool includeInactive : {false, true}) {
        const auto top = Show(
            R"({"name": "Top", "components": [{"Image": {}}, {"UIModifyMat": {"material": "special", "bIncludeChild": )" +
            std::string(includeInactive ? "true" : "false") + R"(}}], "children": [
            {"name": "Kept", "components": [{"Image": {"material": "own"}}, {"UIModifyMatExclude": {}}],
             "children": [{"name": "Below", "components": [{"Text": {}}]}]},
            {"name": "Hidden", "active": false, "components": [{"Image": {"material": "own"}}]}]})");
        Frames(1);
        EXPECT_EQ(At(top, "")->GetMaterial(), special);
        EXPECT_EQ(At(top, "Kept")->GetMaterial(), own);
        EXPECT_EQ(At(top, "Kept/Below")->GetMaterial(), special);
        EXPECT_EQ(At(top, "Hidden")->GetMaterial(), includeInactive ? special : own);
    }
}

TEST_F(MaterialEffects, TheStencilQuadCoversItsMaskAndGoesWithIt) {
    const std::string component = R"({"RectMask3D": {"m_material": "special", "m_iID": 3}})";
    const auto mask = Place<RectMask3D>({200, 100}, component, {0, 0});
    const auto quad = At<MeshRenderer>(mask, "Mask3D");
    EXPECT_EQ(quad->Object()->Layer(), Layers::FromName("UI"));
    EXPECT_EQ(quad->GetTransform()->LocalScale(), Vector3(200, 100, 1));
    // No frame runs in between, so the quad follows at once. With the pivot in the lower left, a
    // mask of 0 x 40 has its centre at (0, 20).
    mask->GetRectTransform()->SetSizeDelta({0, 40});
    EXPECT_EQ(quad->GetTransform()->LocalScale(), Vector3(0, 40, 1));
    EXPECT_EQ(quad->GetTransform()->LocalPosition(), Vector3(0, 20, 0));

    const auto clone = Instantiate(mask->Object(), root);
    mask->setId(7);
    EXPECT_EQ(quad->SharedMaterial()->GetInt("_ID"), 7);
    // The clone brings a copy of the quad along and must not end up with a second one.
    EXPECT_EQ(clone->GetTransform()->ChildCount(), 1);
    // Each mask writes to a material of its own: the clone keeps 3 when the first goes to 7, and
    // the asset gets no `_ID`.
    EXPECT_EQ(At<MeshRenderer>(clone, "Mask3D")->SharedMaterial()->GetInt("_ID"), 3);
    EXPECT_FALSE(special->Has("_ID"));

    DestroyImmediate(mask);
    EXPECT_FALSE(quad);
    Application::Get().isPlaying = false;
    EXPECT_EQ(Place<RectMask3D>({10, 10}, component)->GetTransform()->ChildCount(), 0);
}

TEST_F(MaterialEffects, StencilSettingsReachWhatWasThereAtCreation) {
    const auto top = SceneObject::Create("Top", root);
    // The object is inactive while its children are added, so that the item finds them in place
    // when `top` is switched on.
    top->SetActive(false);
    const auto item = top->AddComponent<RectItem3D>();
    const auto model = Make<MeshRenderer>("Model", top->GetTransform());
    const auto doomed = Make<MeshRenderer>("Doomed", top->GetTransform());
    model->SetSharedMaterial(own);
    model->Object()->SetActive(false);
    Make<Image>("Picture", top->GetTransform())->SetMaterial(special);
    top->SetActive(true);
    EXPECT_EQ(special->GetInt("_StencilComp"), 8);

    // Doomed was found at the start but is gone now, and has to be skipped. Late came afterwards,
    // so its material must stay untouched.
    DestroyImmediate(doomed);
    Make<Image>("Late", top->GetTransform())->SetMaterial(own);
    item->setType(Comparison::Equal);
    // The inactive model is reached too. Its renderer works on a copy, which leaves `own` empty,
    // while the picture's `special` is written directly.
    for (const auto& material : {model->SharedMaterial(), special}) {
        EXPECT_EQ(material->GetInt("_ID"), 1);
        EXPECT_EQ(material->GetInt("_StencilComp"), 3);
    }
    EXPECT_TRUE(own->IsEmpty());
}

TEST_F(MaterialEffects, AnImageFeedsItsOwnMaterialOnceItHasWhatItNeeds) {
    // At the world's origin, with neither canvas nor sprite.
    const auto image = Spawn(R"({"name": "Loose", "components": [{"Image": {"material": "own"}}, {"ImgEx": {}}]})")
                           ->GetComponent<Image>();
    const Ref<Material> fed = image->GetMaterial();
    Frames(1);
    EXPECT_NE(fed, own);
    EXPECT_TRUE(fed->IsEmpty());

    const auto camera = Make<Camera>();
    camera->GetTransform()->SetPosition({0, 0, -10});
    const auto inWorld = Make<Canvas>();
    inWorld->SetMode(CanvasMode::World);
    inWorld->SetCamera(camera);
    image->GetTransform()->SetParent(inWorld->GetTransform());
    image->SetSprite(AddSprite("trimmed", {.rect = {0, 0, 32, 16}, .margins = {8, 0, 0, 8}}));
    Frames(1);
    // The margins take 8 of 32 and 8 of 16 pixels, which leaves a scale of 24 / 32 = 0.75 and 8 /
    // 16 = 0.5. The image is at the origin, in the middle of the camera's view, hence 0.5 twice.
    EXPECT_THAT(fed->GetVector("_ImgExRect"), Near(Vector4(0.125f, 0, 0.5f, 0.25f)));
    EXPECT_THAT(fed->GetVector("_ImgExScale"), Near(Vector4(0.75f, 0.5f, 0, 0)));
    EXPECT_THAT(fed->GetVector("_ImgExScreenPos"), Near(Vector4(0.5f, 0.5f, 0, 0)));

    // Emptying the copy shows whether the next frame writes to it again; with nothing changed, it
    // must not.
    fed->Clear();
    Frames(1);
    EXPECT_TRUE(fed->IsEmpty());

    image->SetSprite(nullptr);
    image->GetTransform()->SetParent(root, false);
    image->GetTransform()->SetPosition({320, 540, 0});
    Frames(1);
    // On the canvas of 1280 x 720 the position gives 320 / 1280 and 540 / 720. This needs no
    // sprite.
    EXPECT_THAT(fed->GetVector("_ImgExScreenPos"), Near(Vector4(0.25f, 0.75f, 0, 0)));
    DestroyImmediate(image->Object());
    EXPECT_FALSE(fed);
}

class TextGlows : public MaterialEffects {
protected:
    TextGlows() {
        assets["text.shader"] = CreateAsset<Shader>("Text");
        assets["glow.shader"] = CreateAsset<Shader>("Glow");
    }

    /// The text covers 37.5 x 25 from the upper left of its rectangle, where the pivot is.
    Ref<TxtExGlow> ShowGlow() {
        return Place<TxtExGlow>({200, 100}, R"({"Text": {"text": "abc", "fontSize": 25}},
            {"TxtExGlow": {"txt2TexShader": "text.shader", "glowShader": "glow.shader", "glowSize": 5.5}})",
                                {0, 1});
    }

    // A render ends in one copy, the blur, so the number of copies counts the renders.
    size_t RendersInAFrame() {
        Frames(1);
        return Drawing::Record().copies.size();
    }
};

TEST_F(TextGlows, DrawTheTextInsideAMarginAndShowTheBlurOverIt) {
    const auto glow = ShowGlow();
    ASSERT_EQ(RendersInAFrame(), 1u);
    const MeshDraw draw = Drawing::Record().meshes.at(0);
    EXPECT_EQ(draw.mesh->Vertices().size(), 12u);
    // A glow of 5.5 gets a margin of 6 whole pixels, and the width of 37.5 is rounded up to 38.
    // With the margin on both sides, the texture is 38 + 12 = 50 by 25 + 12 = 37.
    EXPECT_EQ(draw.viewport, (Rect{6, 6, 38, 25}));
    // The text's own corners map to those of the viewport, so the exact 37.5 fills the rounded 38.
    EXPECT_THAT(MultiplyPoint(draw.meshToClip, {0, -25, 0}), Near(Vector3(-1, -1, 0)));
    EXPECT_THAT(MultiplyPoint(draw.meshToClip, {37.5f, 0, 0}), Near(Vector3(1, 1, 0)));
    EXPECT_EQ(draw.overrides.GetTexture("_MainTex"), glow->GetGraphic()->MainTexture());
    EXPECT_EQ(draw.target->Name(), "TxtEx2Tex_Widget");

    const ImageCopy blur = Drawing::Record().copies[0];
    EXPECT_EQ(blur.source, draw.target);
    EXPECT_EQ(blur.material->GetFloat("_GlowSize"), 5.5f);
    EXPECT_EQ(blur.material->GetFloat("_GlowSoft"), 0.7f);
    EXPECT_EQ(blur.destination->Size(), Vector2(50, 37));

    const auto image = At<RawImage>(glow, "img_Widget_glow");
    EXPECT_EQ(image->GetTexture(), blur.destination);
    // The image is centred on the text, whose middle is (18.75, -12.5): 18.75 - 25 = -6.25 and
    // -12.5 - 18.5 = -31.
    EXPECT_THAT(image->GetRectTransform()->RectInParent(), Near(Rect{-6.25f, -31, 50, 37}));
    EXPECT_EQ(image->GetColor(), glow->GlowColor());
}

TEST_F(TextGlows, RenderOnlyAfterAChangeAndWhileEnabled) {
    const auto glow = ShowGlow();
    Frames(1);
    EXPECT_EQ(RendersInAFrame(), 0u);
    glow->SetGlowColor(kRed);
    EXPECT_EQ(RendersInAFrame(), 1u);

    glow->SetEnabled(false);
    // A change made while disabled costs no render; enabling then brings exactly one.
    glow->GetTxt()->SetText("");
    EXPECT_EQ(RendersInAFrame(), 0u);
    EXPECT_FALSE(At(glow, "img_Widget_glow")->IsActive());
    glow->SetEnabled(true);
    ASSERT_EQ(RendersInAFrame(), 1u);
    // An empty text has no width or height to divide by, and the matrix must be finite all the
    // same.
    EXPECT_TRUE(IsFinite(MultiplyPoint(Drawing::Record().meshes.at(0).meshToClip, Vector3(1))));
    EXPECT_TRUE(At(glow, "img_Widget_glow")->IsActive());
    // Several renders have run by now, yet a single texture is on loan, so they do not pile up.
    EXPECT_EQ(TemporaryTextures::OnLoan(), 1u);
}

TEST_F(TextGlows, ShareTheirMaterialsUntilTheLastIsGone) {
    const auto first = ShowGlow();
    Frames(1);
    const Ref<Material> shared = Drawing::Record().copies.at(0).material;

    // One that appears in the middle of a frame has no material yet, and waits.
    Ref<TxtExGlow> second;
    first->CallLater("clone", 0, [&] { second = Instantiate(first->Object(), root)->GetComponent<TxtExGlow>(); });
    EXPECT_EQ(RendersInAFrame(), 0u);
    ASSERT_EQ(RendersInAFrame(), 1u);
    EXPECT_EQ(Drawing::Record().copies[0].material, shared);
    // The clone comes with a copy of the glow image and must not add another.
    EXPECT_EQ(second->GetTransform()->ChildCount(), 1);

    const Ref<Transform> text = first->GetTransform();
    // Destroying the component alone takes its glow image along, but the material has to stay for
    // the second glow.
    DestroyImmediate(first);
    EXPECT_EQ(text->ChildCount(), 0);
    EXPECT_TRUE(shared);
    DestroyImmediate(second->Object());
    EXPECT_FALSE(shared);
    EXPECT_EQ(TemporaryTextures::OnLoan(), 0u);

    Place({10, 10}, R"({"Text": {}}, {"TxtExGlow": {"txt2TexShader": "text.shader"}})");
    Frames(2);
    EXPECT_THAT(log.Errors(), ElementsAre("TxtExGlow.OnFirstFrame=>glowShader is missing"));
}

}  // namespace
}  // namespace vokri::DudoDod::UIWidgetKit
