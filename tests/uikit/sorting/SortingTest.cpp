/*
 * Checks how a container hands out sorting orders and depths to its panels, and how particle
 * effects and relative canvases get theirs from a canvas. The fixture puts the container on the
 * root with a base order of 10, which most expected numbers build on. A panel test sets up its
 * panels, runs a frame so that they are placed, and compares the orders read back. Later steps
 * call the container or a panel directly, to show what changes without another frame.
 */
#include "platform/base/Text.h"
#include "platform/device/Application.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/UiTest.h"
#include "uikit/Types.h"
#include "uikit/sorting/AutoCanvasContant.h"
#include "uikit/sorting/UIParticle.h"
#include "uikit/sorting/UIRelative.h"

namespace vokri::test {
namespace {

using namespace engine;
using namespace DudoDod::UIWidgetKit;
using GameBase::AutoCanvas;
using GameBase::AutoCanvasContant;
using testing::ElementsAre;

/// The container's own canvas is at order 10.
class PanelSorting : public UiTest {
protected:
    PanelSorting() { canvas->SetSortingOrder(10); }

    /// A panel with one canvas for each order, the first on its root.
    Ref<AutoCanvas> Panel(std::vector<int> orders, int globalOrder = 0) {
        const Ref<RectTransform> rect = MakeRect("Panel", {10, 10});
        for (size_t i = 0; i < orders.size(); ++i)
            (i == 0 ? rect : MakeRect("Layer", {10, 10}, rect))->AddComponent<Canvas>()->SetSortingOrder(orders[i]);
        // The canvases come first, so they are in place when the AutoCanvas is added. Its fields
        // can still be set afterwards, because the tests run a frame before they expect a
        // placement. An empty list leaves the panel without a canvas.
        const Ref<AutoCanvas> panel = rect->AddComponent<AutoCanvas>();
        panel->m_iGlobleOrder = globalOrder;
        return panel;
    }

    // The order is held by the renderer that comes with the ParticleSystem, so that is what the
    // tests keep and read back.
    Ref<Renderer> Particles(const Ref<Transform>& parent, int order) {
        const Ref<Renderer> renderer = Make<ParticleSystem>("Particles", parent)->GetComponent<Renderer>();
        renderer->SetSortingOrder(order);
        return renderer;
    }

    // The search takes in the panel's own canvas, so the result lines up with the list given to
    // Panel.
    static std::vector<int> Orders(const Ref<AutoCanvas>& panel) {
        std::vector<int> orders;
        for (const auto& layer : panel->GetComponentsInChildren<Canvas>()) orders.push_back(layer->SortingOrder());
        return orders;
    }

    const Ref<AutoCanvasContant> container = root->AddComponent<AutoCanvasContant>();
};

TEST_F(PanelSorting, PanelsFollowEachOtherInOrderAndDepthAndAHigherClassStartsAfresh) {
    const auto high = Panel({7}, 5), first = Panel({0, 2}), second = Panel({105, 100});
    first->m_fZDeep = 30;
    first->m_iOrderReserved = 3;
    second->m_fZDeep = 5;
    Frames(1);

    // The lowest canvas of first, 0, moves to the base of 10, so its 2 becomes 12. With 3 orders
    // reserved, second starts at 12 + 3 + 1 = 16. That goes to its lowest canvas, 100, and 105
    // becomes 21, so distances within a panel are kept. The panel of class 5 starts at 10 + 5 =
    // 15, even though second already uses higher orders.
    EXPECT_THAT(Orders(first), ElementsAre(10, 12));
    EXPECT_THAT(Orders(second), ElementsAre(21, 16));
    EXPECT_THAT(Orders(high), ElementsAre(15));
    EXPECT_TRUE(high->GetComponent<Canvas>()->OverridesSorting());
    // Depth, unlike order, carries on into the higher class: second stands at the 30 of first, and
    // high at 30 + 5, both negated.
    EXPECT_EQ(second->GetTransform()->LocalPosition().z, -30);
    EXPECT_EQ(high->GetTransform()->LocalPosition().z, -35);
}

TEST_F(PanelSorting, AClosedPanelLeavesAGapAndReopensOnTop) {
    const auto first = Panel({0, 1}), second = Panel({0});
    Frames(1);
    first->Object()->SetActive(false);
    container->AddCanvas(second);
    // Closing first does not renumber the others, nor does adding second again. It stays at 12,
    // behind the 10 and 11 that first had.
    EXPECT_THAT(Orders(second), ElementsAre(12));

    first->Object()->SetActive(true);
    // Reopening renumbers at once, without a frame, and puts first at the end of the row.
    EXPECT_THAT(Orders(second), ElementsAre(10));
    EXPECT_THAT(Orders(first), ElementsAre(11, 12));
}

// The game logic hears the log, and may close a panel when it reads a line.
TEST_F(PanelSorting, APanelClosedDuringARefreshIsPassedOver) {
    const auto first = Panel({0});
    const auto plain = Make<AutoCanvas>("Plain", root);
    const auto closed = Panel({0}), last = Panel({0});
    Frames(1);
    // With no canvas or particles to sort, plain makes the count start again near 0 instead of
    // following the 10 of first. That leaves 1 for closed and 2 for last.
    EXPECT_THAT(Orders(last), ElementsAre(2));

    const ListenerToken listener = Log::Subscribe([&](LogKind, std::string_view text) {
        if (Contains(text, "ResetPosZ error")) closed->Object()->SetActive(false);
    });
    first->m_fZDeep = 7;
    container->FreshCanvasOrder();
    Log::Unsubscribe(listener);
    EXPECT_FALSE(closed->Object()->IsActiveSelf());
    // With closed passed over, last moves down to 1, and the only depth in front of it is the 7 of
    // first.
    EXPECT_THAT(Orders(last), ElementsAre(1));
    EXPECT_EQ(last->GetTransform()->LocalPosition().z, -7);
}

TEST_F(PanelSorting, ParticlesMoveAlongThemselvesOrThroughTheirGroup) {
    const auto panel = Panel({4});
    const auto group = Make<SortingGroup>("Group", panel->GetTransform());
    group->SetSortingOrder(9);
    const auto loose = Particles(panel->GetTransform(), 3), grouped = Particles(group->GetTransform(), 1);
    group->Object()->SetActive(false);
    Frames(1);
    // The canvas moves from 4 to 10, and the same shift of 6 takes loose from 3 to 9 and the group
    // from 9 to 15, although the group is inactive. The grouped particles keep their 1, since they
    // are sorted within the group.
    EXPECT_THAT((std::vector{loose->SortingOrder(), group->SortingOrder(), grouped->SortingOrder()}),
                ElementsAre(9, 15, 1));
    EXPECT_EQ(panel->FreshAllOrder(), 15);

    DestroyImmediate(group->Object());
    // The result is the panel's highest order, and it still counts the 15 of the group just
    // destroyed.
    EXPECT_EQ(panel->ResetOrderInLayer(10), 15);
    // The result stops at 0, even when the panel is placed at negative orders.
    EXPECT_EQ(panel->ResetOrderInLayer(-50), 0);
}

TEST_F(PanelSorting, APanelWithoutACanvasIsPlacedByItsLowestParticles) {
    const auto panel = Panel({});
    const auto low = Particles(panel->GetTransform(), 2), high = Particles(panel->GetTransform(), 6);
    Frames(1);
    for (int i = 0; i < 30; ++i) panel->FreshAllOrder();
    // Without a canvas the lowest particles set the shift: 2 goes to 10, so 6 goes to 14. The
    // repeated refreshes must not add that shift again.
    EXPECT_EQ(low->SortingOrder(), 10);
    EXPECT_EQ(high->SortingOrder(), 14);
}

TEST_F(PanelSorting, APanelDoesNotJoinTheContainerOnItsOwnObject) {
    RegisterUIKitTypes();
    const auto alone = Spawn(R"({"name": "Alone", "components": [
        {"Canvas": {"sortingOrder": 3}}, {"AutoCanvasContant": {}}, {"AutoCanvas": {"m_iGlobleOrder": 5}}]})");
    Frames(1);
    // The search for a container passes over the panel's own object, so this panel finds none,
    // logs the error and keeps its order.
    EXPECT_THAT(log.Errors(), ElementsAre("AutoCanvas error m_cvsContant == null"));
    EXPECT_EQ(alone->GetComponent<Canvas>()->SortingOrder(), 3);
}

TEST_F(PanelSorting, ParticleOrdersStayConsistentAndOnlyTheModesOwnCanBeWritten) {
    const auto order = Make<UIParticle>("Effect", root);
    const auto both = [&] { return std::pair(order->orderInLayer(), order->orderInLayerRelative()); };
    order->m_relative = true;
    order->setOrderInLayer(13);
    // Without a canvas there is nothing to be relative to, so the plain order is accepted even in
    // relative mode.
    EXPECT_EQ(both(), std::pair(13, 0));

    order->m_canvas = UIParticle::FindCanvas(order->GetTransform());
    order->setOrderInLayerRelative(5);
    order->setOrderInLayer(99);
    // The canvas is at 10, so a relative 5 gives 15. The plain 99 is ignored in this mode.
    EXPECT_EQ(both(), std::pair(15, 5));

    order->m_relative = false;
    order->setOrderInLayer(13);
    order->setOrderInLayerRelative(99);
    // Now the plain order leads and the relative one follows as 13 - 10 = 3, while the relative 99
    // is ignored.
    EXPECT_EQ(both(), std::pair(13, 3));
}

TEST_F(PanelSorting, ParticleOrdersReachTheRenderersOnlyWhileEditing) {
    const auto order = Make<UIParticle>("Effect", root);
    const auto renderer = Particles(order->GetTransform(), 1);
    const auto place = [&] { return std::pair(renderer->SortingLayer(), renderer->SortingOrder()); };
    order->m_canvas = canvas;
    order->m_relative = true;
    order->m_sortingLayer = "Effects";
    order->setOrderInLayerRelative(5);
    EXPECT_THAT(place(), testing::Pair("Default", 1));

    Application::Get().isPlaying = false;
    canvas->SetSortingOrder(20);
    order->ResetOrderInLayer();
    // The order is worked out again from the canvas as it is now: 20 + 5.
    EXPECT_THAT(place(), testing::Pair("Effects", 25));
    order->RemoveComponent();
    // Removal puts the renderer back to the defaults, not to the order of 1 it had before.
    EXPECT_THAT(place(), testing::Pair("Default", 0));
    EXPECT_FALSE(order);
}

TEST_F(PanelSorting, ReadingARelativeCanvasMakesItSortItself) {
    RegisterUIKitTypes();
    const auto relative = Show(R"({"name": "Layer", "components": [
        {"Canvas": {"sortingOrder": 4}}, {"UIRelativeCanvas": {"m_orderInLayerRelative": 2}}]})")
                              ->GetComponent<UIRelative>();
    EXPECT_FALSE(relative->GetComponent<Canvas>()->OverridesSorting());
    // The getter itself switches the canvas to its own sorting, so the check before it has to come
    // first. It reports the canvas's present 4 and does not apply the relative 2.
    EXPECT_EQ(relative->orderInLayer(), 4);
    EXPECT_TRUE(relative->GetComponent<Canvas>()->OverridesSorting());
}

}  // namespace
}  // namespace vokri::test
