/*
 * Drags the scroll views of a gallery scene and checks which items exist afterwards. The base
 * class loads the scene and runs a few frames first, so the views have already filled themselves.
 * Items are looked up by name because the views create and drop them while scrolling.
 */
#include "tests/sample/GalleryTest.h"
#include "uikit/layout/UIFanShapedScrollView.h"
#include "uikit/scroll/UIScrollView.h"

namespace vokri::DudoDod::UIWidgetKit {
namespace {

using namespace engine;

class GalleryScroll : public test::GalleryTest {
protected:
    GalleryScroll() : GalleryTest("GalleryScroll") {}
};

TEST_F(GalleryScroll, BothCarouselsFollowADrag) {
    const auto fan = SceneObject::Find("Fan")->GetComponent<UIFanShapedScrollView>();
    Drag(fan, {-200, 0});
    Drag(fan, {-200, 0});
    Drag(fan, {-200, 0});
    EXPECT_NEAR(fan->angle(), 94, 3);
    // The fan keeps only items near the visible range, so the first is gone and a later one has
    // appeared.
    EXPECT_FALSE(SceneObject::Find("Fan/0"));
    EXPECT_TRUE(SceneObject::Find("Fan/8"));

    const Ref<Transform> ring = SceneObject::Find("Ring")->GetTransform();
    // Looked up anew on each call, because the drag reorders the siblings; the last one is drawn
    // on top.
    const auto front = [&] { return ring->Child(ring->ChildCount() - 1); };
    EXPECT_EQ(front()->Name(), "Card 1");
    Drag(front(), {100, 0});
    EXPECT_EQ(front()->Name(), "Card 2");
}

TEST_F(GalleryScroll, TheListsFillThemselvesAndFollowADrag) {
    const auto rows = SceneObject::Find("Rows")->GetComponent<UIScrollView>();
    Drag(rows, {0, 200});
    EXPECT_EQ(rows->content()->GetComponentInChildren<UIScrollViewItem>()->actualIndex(), 2);

    Drag(SceneObject::Find("Grid"), {0, 200});
    EXPECT_FALSE(SceneObject::Find("Grid/Content/5"));
    EXPECT_TRUE(SceneObject::Find("Grid/Content/6"));

    Drag(SceneObject::Find("Loop"), {100, 0});
    EXPECT_TRUE(SceneObject::Find("Loop/Content/7"));
}

}  // namespace
}  // namespace vokri::DudoDod::UIWidgetKit
