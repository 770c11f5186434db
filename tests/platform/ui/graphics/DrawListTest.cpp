/*
 * Checks what a canvas scene turns into for the renderer, and that pointer hits agree with it.
 * Scenes are mostly spawned from JSON; a frame is run, the draw list collected, and its vertices,
 * indices and batches are compared with positions worked out on a screen of 1280 x 720. Hit tests
 * on the same scenes then show where picking follows the drawing order, masks and groups, and
 * where it differs.
 */
#include "platform/ui/graphics/DrawList.h"

#include "platform/content/Texture.h"
#include "platform/render/Camera.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/RaycastFilter.h"
#include "platform/ui/graphics/RawImage.h"
#include "tests/support/Matchers.h"
#include "tests/support/WorldTest.h"

namespace vokri::engine {
namespace {

using test::Near;
using testing::ElementsAre;

class DrawLists : public test::WorldTest {
protected:
    // A frame has to run before collecting, so that changes made by the test have taken effect.
    // The returned list is the member itself and is refilled by the next call.
    const DrawList& Draw() {
        Frames(1);
        list.Collect();
        return list;
    }

    /// The red channel of each quad, from back to front.
    std::vector<int> DrawnReds() {
        std::vector<int> reds;
        // A quad owns four vertices, and its first one stands for its colour. The condition draws
        // a new frame for each quad, so the scene has to hold still meanwhile.
        for (size_t i = 0; i < Draw().vertices.size(); i += 4) reds.push_back(list.vertices[i].color.r);
        return reds;
    }

    static std::vector<std::string> NamesAt(Vector2 point) {
        std::vector<std::string> names;
        for (const Ref<Graphic>& graphic : GraphicsAt(point)) names.push_back(graphic->Name());
        return names;
    }

    DrawList list;
};

TEST_F(DrawLists, DrawByCameraThenSortingOrderThenTreeAndHitInReverse) {
    Spawn(R"({"name": "Hud", "components": [{"Canvas": {}}], "children": [
        {"name": "Popup", "components": [{"Canvas": {"overrideSorting": true, "sortingOrder": 5}},
                                         {"Image": {"color": "#040000"}}]},
        {"name": "Nested", "components": [{"Canvas": {"sortingOrder": 9}}, {"Image": {"color": "#020000"}}]},
        {"name": "Plain", "components": [{"Image": {"color": "#030000", "raycastTarget": false}}]},
        {"name": "Off", "components": [{"Canvas": {"enabled": false}}], "children": [
            {"name": "Hidden", "components": [{"Canvas": {"overrideSorting": true}}, {"Image": {}}]}]}]})");
    Spawn(R"({"name": "Stage", "children": [
        {"name": "Eye", "components": [{"Camera": {}}]},
        {"name": "Canvas", "components": [{"Canvas": {"mode": "Camera", "camera": "Eye", "sortingOrder": 99}}],
         "children": [{"name": "Backdrop", "components": [{"Image": {"color": "#010000"}}]}]}]})");

    // The colours number the expected order. Backdrop is first, as camera canvases come before the
    // others whatever their order of 99; Nested's 9 has no effect without overrideSorting; Popup
    // rises from first in the tree to last. Hidden is missing, although its own canvas is enabled,
    // because the canvas above it is off.
    EXPECT_THAT(DrawnReds(), ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(list.batches.size(), 1u);
    // The corner of the Backdrop, an image of 100 x 100 centred at (640, 360).
    EXPECT_THAT(list.vertices[0].position, Near(Vector2(590, 310), 0.05f));
    // Front to back, without Plain, which is drawn but takes no raycasts.
    EXPECT_THAT(NamesAt({640, 360}), ElementsAre("Popup", "Nested", "Backdrop"));
}

struct LeftHalfOnly : Component, RaycastFilter {
    bool AcceptsPoint(Vector2 point, const Ref<Camera>&) override { return point.x < 640; }
};

TEST_F(DrawLists, MasksGroupsAndFiltersReachEverythingBelow) {
    const Ref<SceneObject> root = Spawn(R"({"name": "Hud", "components": [{"Canvas": {}}], "children": [
        {"name": "Mask", "components": [{"RectTransform": {"sizeDelta": [60, 400]}}, {"RectMask": {}},
                                        {"CanvasGroup": {"alpha": 0.5}}], "children": [
            {"name": "Inner", "components": [{"RectTransform": {"sizeDelta": [400, 40]}}, {"RectMask": {}}], "children": [
                {"name": "Row", "components": [{"Image": {}}]},
                {"name": "Far", "components": [{"RectTransform": {"anchoredPosition": [0, 200]}}, {"Image": {}}]}]},
            {"name": "Popup", "components": [{"Canvas": {"overrideSorting": true}}, {"Image": {}}]}]}]})");
    ASSERT_EQ(Draw().batches.size(), 2u);
    // Mask spans x 610 to 670 and Inner y 340 to 380; nested masks clip to what they have in
    // common.
    EXPECT_THAT(list.batches[0].clip, Near(Rect{610, 340, 60, 40}));
    // Six indices are one quad, the Row. Far begins at y 510, outside the clip, and is left out
    // altogether.
    EXPECT_EQ(list.batches[0].indexCount, 6);
    // A canvas that overrides sorting escapes the masks above it, so Popup may use the whole
    // screen.
    EXPECT_THAT(list.batches[1].clip, Near(Rect{0, 0, 1280, 720}));
    EXPECT_EQ(list.vertices[0].color.a, 128);
    // x 600 is inside the Row's rectangle but left of the mask, so the Row can't be hit there.
    EXPECT_THAT(NamesAt({600, 360}), ElementsAre("Popup"));

    // The filter sits on the root, yet at x 650 it stops the Row alone: Popup's own sorting canvas
    // shields it from filters, though not from the group further down.
    root->AddComponent<LeftHalfOnly>();
    EXPECT_THAT(NamesAt({630, 360}), ElementsAre("Popup", "Row"));
    EXPECT_THAT(NamesAt({650, 360}), ElementsAre("Popup"));
    root->GetComponentInChildren<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_THAT(NamesAt({630, 360}), ElementsAre());
}

TEST_F(DrawLists, UvsBeyondTheTextureAreCutIntoPiecesThatWrapOrClamp) {
    const Ref<RawImage> image = Make<RawImage>("Image", Make<Canvas>()->GetTransform());
    image->SetTexture(CreateAsset<Texture2D>(2, 2));
    // The image shows u from -0.5 to 2.5 and v from 0 to 2, so it crosses several borders of the
    // texture in both directions.
    image->SetUvRect({-0.5f, 0, 3, 2});

    for (const WrapMode wrap : {WrapMode::Repeat, WrapMode::Clamp}) {
        image->GetTexture()->wrapMode = wrap;
        Draw();
        float area = 0;
        for (size_t i = 0; i < list.indices.size(); i += 3) {
            const auto& [a, b, c] = std::tie(list.vertices[list.indices[i]], list.vertices[list.indices[i + 1]],
                                             list.vertices[list.indices[i + 2]]);
            const float piece =
                glm::length(glm::cross(Vector3(b.position - a.position, 0), Vector3(c.position - a.position, 0))) / 2;
            // Cutting may leave slivers without area, whose centre says nothing useful.
            if (piece < 0.1f) continue;
            area += piece;
            // Where the triangle's centre lies within the image, from 0 to 1. A share of (0.1,
            // 0.1) gives uv (-0.2, 0.2), which is expected as (0.8, 0.2) when repeating and (0,
            // 0.2) when clamping.
            const Vector2 share = ((a.position + b.position + c.position) / 3.0f - Vector2(590, 310)) / 100.0f;
            const Vector2 uv = Vector2(-0.5f, 0) + share * Vector2(3, 2);
            // The mean of the corners equals the wrapped centre only if the triangle crosses no
            // border, so an uncut one fails here.
            EXPECT_THAT((a.uv + b.uv + c.uv) / 3.0f,
                        Near(wrap == WrapMode::Repeat ? glm::fract(uv) : glm::clamp(uv, 0.0f, 1.0f)));
        }
        // The pieces together must cover the whole image, with no gap and no overlap.
        EXPECT_NEAR(area, 100 * 100, 1);
    }
}

}  // namespace
}  // namespace vokri::engine
