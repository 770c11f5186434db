/*
 * Checks UISimpleScrollView, which shows many rows with few cells, mostly by comparing a text of
 * the visible cells with the expected one. Rows come from setItemCount with the template in the
 * JSON, or from Load, whose delegates supply the records and make the cells. A record holds the
 * key and lengths of a row, and a cell serves rows of its own key. Cells that scroll out are
 * hidden for reuse and still count as children of the content. The last tests turn to binding,
 * logging and the layout groups.
 */
#include <map>

#include "platform/device/Application.h"
#include "platform/ui/layout/LayoutElement.h"
#include "tests/support/UiTest.h"
#include "uikit/Types.h"
#include "uikit/layout/UIHorizontalOrVerticalLayoutGroup.h"
#include "uikit/scroll/UISimpleScrollView.h"

namespace vokri::DudoDod::UIWidgetKit {
namespace {

using namespace engine;
using test::Near;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::ThrowsMessage;
using Cell = UIScrollView::Cell;
using Record = UIScrollView::Record;
using Snap = UIScrollView::SnapAlignment;

/// A view of 500 x 500. Rows with the key "A" are 100 long, and those with "B" are 50.
class UIScrollViewTest : public test::UiTest {
protected:
    UIScrollViewTest() { RegisterUIKitTypes(); }

    // Both group and fields are spliced in behind an existing entry, so each has to be empty or
    // begin with a comma. The format takes fields before group, in the order of their places in
    // the text.
    void Build(std::string_view axis, std::string_view group = "", std::string_view fields = "") {
        const Ref<SceneObject> object = Show(fmt::format(R"({{"name": "List", "components": [
            {{"RectTransform": {{"sizeDelta": [500, 500], "pivot": [0, 1], "anchoredPosition": [-250, 250]}}}},
            {{"Image": {{}}}},
            {{"UISimpleScrollView": {{"m_Content": "Content", "m_Item": "Row", "m_MovementAxis": "{}" {}}}}}
        ], "children": [
            {{"name": "Content", "components": [{{"RectTransform": {{"sizeDelta": [0, 0]}}}} {}]}},
            {{"name": "Row", "components": [
                {{"RectTransform": {{"sizeDelta": [100, 100]}}}}, {{"UIScrollViewItem": {{"m_sInstantiateId": "A"}}}}]}}
        ]}})",
                                                         axis, fields, group));
        list = object->GetComponent<UISimpleScrollView>();
        list->setOnItemActive([this](const Cell&, int row) { filled.push_back(row); });
    }

    /// With a padding of 20 at both ends and a spacing of 10.
    void BuildGrouped() {
        Build("Vertical", R"(, {"UIVerticalLayoutGroup": {"spacing": 10, "padding": {"top": 20, "bottom": 20}}})");
        list->setItemCount(100);
        Frames(1);
    }

    static float LengthOf(const std::string& key) { return key == "A" ? 100 : 50; }

    static Record Row(char key) {
        const Record record = std::make_shared<UIScrollViewItemInfo>(std::string(1, key));
        record->setPreferredWidth(LengthOf(record->instantiateId()));
        record->setPreferredHeight(LengthOf(record->instantiateId()));
        return record;
    }

    /// One row for each letter, through the delegates.
    void Load(std::string_view keys) {
        const auto records = std::make_shared<std::vector<Record>>();
        for (const char key : keys) records->push_back(Row(key));
        // The delegates are set before RefreshAllItemInfos, which asks them. The second looks its
        // row up in listItemInfo, so the records have to be stored before a cell is requested.
        list->setOnGetItemInfos([records] { return records; });
        list->setOnGetItem([this](int row) {
            const std::string key = list->listItemInfo()->at(row)->instantiateId();
            const Cell cell = MakeRect(key, Vector2(LengthOf(key)), list->content())->AddComponent<UIScrollViewItem>();
            cell->setInstantiateId(key);
            return cell;
        });
        list->RefreshAllItemInfos();
    }

    std::vector<Cell> Cells() const { return list->content()->GetComponentsInChildren<UIScrollViewItem>(); }

    /// The visible cells in sibling order, each as its key, its row and where it begins in the content.
    std::string Shown() const {
        std::string text;
        for (const Cell& cell : Cells()) {
            // y falls from the content's top, so the negated upper edge is the distance from the
            // start.
            const Rect rect = cell->cacheRectTransform()->RectInParent();
            text += fmt::format("{}{}{}@{}", text.empty() ? "" : " ", cell->instantiateId(), cell->actualIndex(),
                                RoundToInt(list->horizontal() ? rect.x : -rect.YMax()));
        }
        return text;
    }

    Ref<UISimpleScrollView> list;
    std::vector<int> filled;
};

TEST_F(UIScrollViewTest, ADragMovesTheCellThatLeavesToTheRowThatEnters) {
    BuildGrouped();
    // 100 rows, 99 gaps and 40 of padding make 10000 + 990 + 40 = 11030; the travel is 500 less.
    // The visible size counts a gap for each cell: 5 * 110 = 550.
    EXPECT_EQ(list->contentSize(), 11030);
    EXPECT_EQ(list->scrollSize(), 10530);
    EXPECT_EQ(LayoutSizesOf(*list->content(), 1).preferred, 11030);
    EXPECT_EQ(Shown(), "A0@20 A1@130 A2@240 A3@350 A4@460");
    EXPECT_EQ(list->CalculateVisibleSize(), 550);

    const Cell first = Cells().front();
    std::vector<Cell> recycled;
    list->setOnItemRecycle([&](const Cell& cell) { recycled.push_back(cell); });
    filled.clear();
    // Row 0 and its gap end at 130, so a drag of 131 frees its cell. The same cell then serves row
    // 5 and becomes the last sibling.
    Drag(list, {0, 131});
    EXPECT_EQ(Shown(), "A1@130 A2@240 A3@350 A4@460 A5@570");
    EXPECT_THAT(filled, ElementsAre(5));
    EXPECT_THAT(recycled, ElementsAre(first));
    EXPECT_EQ(Cells().back(), first);

    // Without the group there is no padding or gap, so row n begins at n * 100, while the view
    // still starts at 131.
    list->layoutGroup()->SetEnabled(false);
    list->layoutGroup()->SetDirty();
    EXPECT_EQ(Shown(), "A1@100 A2@200 A3@300 A4@400 A5@500 A6@600");
}

TEST_F(UIScrollViewTest, RowsOfSeveralTemplatesKeepTheirOwnCellsOnEitherAxis) {
    for (const auto& [axis, notches] : {std::pair("Vertical", -14), {"Horizontal", 14}}) {
        Build(axis);
        Load("ABBAAABABABABAB");
        // 14 notches of 15 scroll 210, so the view runs from within row 3 to 710, within row 9.
        TurnWheel(list, {0, notches});
        EXPECT_EQ(Shown(), "A3@200 A4@300 A5@400 B6@500 A7@550 B8@650 A9@700") << axis;
        EXPECT_EQ(list->content()->ChildCount(), 8) << axis;  // Five of A, and the three of B that it began with.
    }
}

TEST_F(UIScrollViewTest, EditingTheRecordsLeavesEachRowACellOfItsTemplate) {
    Build("Vertical");
    Load("AABA");
    list->RemoveItemInfo(1);
    EXPECT_EQ(Shown(), "A0@0 B1@100 A2@150");
    list->InsertItemInfo(0, Row('B'));
    EXPECT_EQ(Shown(), "B0@0 A1@50 B2@150 A3@200");
    list->RemoveItemInfo(list->listItemInfo()->back());
    list->AddItemInfo(Row('B'));
    EXPECT_EQ(Shown(), "B0@0 A1@50 B2@150 B3@200");

    list->setOnGetItemInfo([](int) { return Row('A'); });
    filled.clear();
    // Row 2 turns from B to A, so it needs a cell of the other template, and row 3 moves from 200
    // to 250. There is no row 4, so the second call fills nothing.
    list->RefreshItemInfo(2);
    list->RefreshItemInfo(4);
    EXPECT_EQ(Shown(), "B0@0 A1@50 A2@150 B3@250");
    EXPECT_THAT(filled, ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(list->contentSize(), 250);

    Load("ABA");
    EXPECT_EQ(Shown(), "A0@0 B1@100 A2@150");
    Load("");
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(list->CalculateVisibleSize(), 0);
    // Hidden cells are kept: three of A and three of B, the most of each that were visible at
    // once.
    EXPECT_EQ(list->content()->ChildCount(), 6);
}

TEST_F(UIScrollViewTest, RebuildsKeepOrSetThePosition) {
    using enum UIScrollView::RebuildMode;
    Build("Vertical");
    list->setItemCount(15);
    // 15 rows are 1500 long and travel 1000, so 0.25 is 250. Adding a row keeps that position, not
    // the fraction.
    list->RebuildView(CustomScrollNormalizedPosition, 0.25f);
    list->AddItemInfo(Row('A'));
    EXPECT_NEAR(list->scrollPosition(), 250, 0.01f);
    list->ResetItems();
    EXPECT_EQ(Shown(), "A2@200 A3@300 A4@400 A5@500 A6@600 A7@700");

    // 5000 lies beyond the last row, so ResetItems has to cope with no cell in view.
    list->RebuildView(CustomScrollPosition, 5000);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(list->CalculateVisibleSize(), 0);
    list->ResetItems();
    list->ResetView();
    EXPECT_EQ(Cells().front()->actualIndex(), 0);
}

TEST_F(UIScrollViewTest, ScrollsToARowAtEachAlignment) {
    for (const auto& [axis, sign] : {std::pair("Vertical", 1), {"Horizontal", -1}}) {
        Build(axis);
        list->setItemCount(100);
        // Row 50 begins at 5000. Middle leaves (500 - 100) / 2 = 200 in front of it, and Max
        // leaves 400, so that it ends with the view.
        for (const auto& [snap, position] : {std::pair(Snap::Min, 5000), {Snap::Middle, 4800}, {Snap::Max, 4600}}) {
            list->ScrollToIndex(50, snap, true, 0, nullptr);
            EXPECT_NEAR(list->scrollPosition(), sign * position, 0.1f) << axis;
        }
        bool arrived = false;
        list->ScrollToIndex(99, Snap::Max, false, 0.2f, [&] { arrived = true; });
        Frames(15);
        EXPECT_TRUE(arrived);
        EXPECT_THAT(Shown(), testing::EndsWith("A99@9900"));
    }
}

TEST_F(UIScrollViewTest, MissingDataThrowsAndLosesNoCell) {
    Build("Vertical");
    Load("AA");
    EXPECT_THAT([&] { list->ScrollToIndex(2, Snap::Min, true, 0, nullptr); },
                ThrowsMessage<std::out_of_range>("List.ScrollToIndex => actualIndex: 2"));
    EXPECT_THROW(list->ScrollToIndex(-1, Snap::Min, true, 0, nullptr), std::out_of_range);
    EXPECT_THROW(list->InsertItemInfo(3, Row('A')), std::out_of_range);
    EXPECT_THROW(list->RemoveItemInfo(2), std::out_of_range);

    // With the template and the delegates gone, the calls lack a record, a cell or the whole list.
    // The inserted key is B because the only cells left to reuse are of A.
    list->setItem(nullptr);
    list->setOnGetItem(nullptr);
    list->setOnGetItemInfos(nullptr);
    EXPECT_THAT([&] { list->RefreshItemInfo(0); }, ThrowsMessage<NullReferenceError>("itemInfo is null."));
    EXPECT_THAT([&] { list->InsertItemInfo(0, Row('B')); }, ThrowsMessage<NullReferenceError>("item is null."));
    EXPECT_THAT([&] { list->RefreshAllItemInfos(); }, ThrowsMessage<NullReferenceError>("m_ListItemInfo is null."));
    list->UpdateItemInfos();
    EXPECT_EQ(Shown(), "");
}

TEST_F(UIScrollViewTest, SurvivesDelegatesThatReloadItAndCellsThatAreDestroyed) {
    Build("Vertical");
    // The handler shrinks the list while it is being filled. The outer pass must stop there and
    // not go on with rows that no longer exist.
    list->setOnItemActive([this](const Cell&, int row) {
        if (row == 3) list->setItemCount(2);
    });
    list->setItemCount(50);
    EXPECT_EQ(Shown(), "A0@0 A1@100");

    // The cells, hidden ones included, are destroyed without telling the list, which has to make
    // new ones instead of reusing dead references.
    for (const Ref<Transform>& cell : list->content()->Children()) DestroyImmediate(cell->Object());
    list->setItemCount(3);
    EXPECT_EQ(Shown(), "A0@0 A1@100 A2@200");
}

TEST_F(UIScrollViewTest, TransitionsFollowEachCellsDistanceFromTheLeadingEdge) {
    Build("Vertical");
    list->setItemCount(20);
    std::map<int, Vector3> values;
    int reports = 0;
    list->setOnItemTransition([&](const Cell&, int row, float position, float angle, float scale) {
        values[row] = {position, angle, scale};
        ++reports;
    });
    list->setAnimationCurveScale(Curve::Linear(0, 1, 1, 0));
    list->setMinScale(0.6f);
    list->setMaxRotation(30);
    list->setMaxPosition(7);
    EXPECT_EQ(reports, 0);

    list->setScaleTransition(true);
    // The two calls together report once for each visible row, and row 5, which begins exactly at
    // 500, counts. The centre of row 2 lies at 250 of 500, where the curve gives 0.5, so its scale
    // is 0.6 + 0.4 * 0.5 = 0.8.
    list->setMinScale(0.6f);
    EXPECT_EQ(reports, 6);
    EXPECT_THAT(values[2], Near(Vector3(0, 0, 0.8f)));

    list->setRotationTransition(true);
    list->setPositionTransition(true);
    reports = 0;
    list->setScrollPosition(150);
    Frames(1);
    EXPECT_EQ(reports, 7);  // An estimate for the new cell, and then all six.
    // At 150 the centre of row 1 is 0 from the edge and that of row 6 is 500, the two ends of the
    // scale curve. Position and angle were given no curve and are at their maximum in both.
    EXPECT_THAT(values[1], Near(Vector3(7, 30, 1)));
    EXPECT_THAT(values[6], Near(Vector3(7, 30, 0.6f)));
}

TEST_F(UIScrollViewTest, BindingTakesTheSizesOfTheCellOrItsLayoutElement) {
    const Cell cell = MakeRect("Cell", {30, 40})->AddComponent<UIScrollViewItem>();
    const Record record = Row('A');
    // Binding replaces the record's 100 with the cell's own 30 x 40. The lowest int is the index
    // of a record that has no row yet.
    cell->setItemInfo(record);
    EXPECT_EQ(ToText(*record),
              "instantiateId: A\nactualIndex: -2147483648\nrelativeIndex: 0\nactive: False\n"
              "preferredWidth: 30\npreferredHeight: 40\n");

    cell->AddComponent<LayoutElement>()->SetPreferredSize({70, -1});
    // A layout element takes precedence over the rect, and its unset values arrive as -1. Once it
    // ignores layout, the rect counts again and the 70 must not linger.
    cell->setItemInfo(record);
    EXPECT_EQ(Vector3(record->preferredWidth(), record->preferredHeight(), record->minWidth()), Vector3(70, -1, -1));
    cell->layoutElement()->SetIgnoreLayout(true);
    cell->setItemInfo(record);
    EXPECT_EQ(Vector3(record->preferredWidth(), record->minWidth(), record->flexibleWidth()), Vector3(30, 0, -1));
}

TEST_F(UIScrollViewTest, LogsAndRenamesOnlyInDebugMode) {
    Build("Vertical", "", R"(, "m_bLog": true, "m_bRename": true)");
    list->setItemCount(1);
    EXPECT_THAT(log.Lines(), IsEmpty());
    EXPECT_EQ(Cells().front()->Name(), "Row(Clone)");

    Build("Vertical", "", R"(, "m_bLog": true, "m_bRename": true, "m_bDebug": true)");
    list->setItemCount(2);
    list->RemoveItemInfo(1);
    EXPECT_TRUE(list->content()->Find("Active_A_0") && list->content()->Find("Recycle_A"));
    for (const char* line : {"List(Clone).Rebuild => executing: PostLayout", "List.RecycleItem => item: Active_A_1",
                             "List.RebuildView => rebuildMode: KeepScrollPosition, value: 0",
                             "List.CalculateAnchoredPositionAxis => \nactualIndex: 0, anchoredPosition: 0\n"
                             "actualIndex: 1, anchoredPosition: -100\n"})
        EXPECT_THAT(log.Lines(), testing::Contains(line));
}

TEST_F(UIScrollViewTest, AnAnimatedGroupSlidesKeptCellsAndPlacesNewOnesAtOnce) {
    BuildGrouped();
    list->layoutGroup()->setAnimateSmoothly(true);
    list->layoutGroup().As<UIVerticalLayoutGroup>()->setHorizontalSmoothly(false);
    // Kept cells slide from their old places, so the new row 0 is still at 130, where it was row
    // 1. The cell for row 4 has no old place and goes straight to 460, on top of row 3 until the
    // slide ends.
    list->RemoveItemInfo(0);
    Frames(1);
    EXPECT_EQ(Shown(), "A0@130 A1@240 A2@350 A3@460 A4@460");
    Frames(60);
    EXPECT_EQ(Shown(), "A0@20 A1@130 A2@240 A3@350 A4@460");

    // With the list disabled the group measures just the five cells: 500 + 40 of gaps + 40 of
    // padding = 580.
    list->SetEnabled(false);
    list->layoutGroup()->SetDirty();
    Frames(1);
    EXPECT_EQ(LayoutSizesOf(*list->content(), 1).preferred, 580);
}

TEST_F(UIScrollViewTest, AGroupStopsTheSpringOfAChildThatItSetsAtOnce) {
    const Ref<RectTransform> row = MakeRect("Row", {500, 100});
    const Ref<RectTransform> child = MakeRect("Child", {40, 40}, row);
    const Ref<UIHorizontalLayoutGroup> group = row->AddComponent<UIHorizontalLayoutGroup>();
    Frames(1);
    group->setAnimateSmoothly(true);
    group->setVerticalSmoothly(false);
    // The child's centre starts at (20, -20). The vertical axis jumps to -(30 + 20) = -50, while x
    // slides from 20 towards 220.
    group->SetPadding({.left = 200, .top = 30});
    Frames(1);
    EXPECT_THAT(child->AnchoredPosition(), Near(Vector2(20, -50)));
    Frames(2);
    EXPECT_GT(child->AnchoredPosition().x, 50);

    // Outside play mode both axes are set at once. The 20 frames show that no speed from the slide
    // is left to carry the child away from 30.
    Application::Get().isPlaying = false;
    group->SetPadding({.left = 10});
    Frames(20);
    EXPECT_THAT(child->AnchoredPosition(), Near(Vector2(30, -20)));
}

}  // namespace
}  // namespace vokri::DudoDod::UIWidgetKit
