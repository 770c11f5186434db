/*
 * Drives ScrollView and GDropDown through the UI test harness. Each fixture describes its widget
 * as JSON, hands it to Show and keeps the component; the tests then click, drag or set positions,
 * run frames and compare what is visible. The scroll tests read the names of the cells, which
 * carry the item index, and the rendered list, which records the render events. The drop-down
 * tests read the caption, the option cells and the heard list, which mixes two kinds of change
 * notice.
 */
#include "uikit/scroll/ScrollView.h"

#include <map>

#include <fmt/core.h>

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/graphics/Text.h"
#include "tests/support/UiTest.h"
#include "uikit/Types.h"
#include "uikit/scroll/GDropDown.h"

namespace vokri::DudoDod::UIWidgetKit {
namespace {

using namespace engine;
using test::Near;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

/// A view of 400 x 400 with cells of 90 x 90, 10 apart.
class ScrollViewTest : public test::UiTest {
protected:
    // fmt makes single braces of the doubled ones and splices fields in among the ScrollView's
    // members, so fields must be bare JSON members. A second call points list at the new view and
    // leaves rendered as it is.
    void Build(std::string_view fields, int viewSize = 400) {
        RegisterUIKitTypes();
        list = Show(fmt::format(R"({{"name": "List", "components": [
            {{"RectTransform": {{"sizeDelta": [{0}, {0}]}}}}, {{"Image": {{}}}},
            {{"ScrollView": {{"m_Content": "Content", "m_Prefab": "Cell", "m_Space": [10, 10], {1}}}}}
        ], "children": [
            {{"name": "Content", "components": [{{"RectTransform": {{"anchorMin": [0, 1], "anchorMax": [0, 1],
                "pivot": [0, 1]}}}}]}},
            {{"name": "Cell", "components": [{{"RectTransform": {{"sizeDelta": [90, 90]}}}}]}}
        ]}})",
                                viewSize, fields))
                   ->GetComponent<ScrollView>();
        // Listening starts before the frames run, so the renders that they cause are recorded.
        list->onItemRender().Add([this](int index, const Ref<Transform>&) { rendered.push_back(index); });
        Frames(3);
    }

    /// The names of the visible cells, from the top and from the left.
    std::string Shown() const {
        // Local y falls towards the bottom, so its negative sorts from the top. A multimap keeps
        // both of two cells at one place, so a doubled cell shows up in the text.
        std::multimap<std::pair<float, float>, std::string> names;
        for (const Ref<Transform>& cell : list->content()->Children())
            if (cell->Object()->IsActiveSelf())
                names.insert({{-cell->LocalPosition().y, cell->LocalPosition().x}, cell->Name()});
        std::string text;
        for (const auto& [place, name] : names) text += (text.empty() ? "" : " ") + name;
        return text;
    }

    Ref<RectTransform> CellNamed(std::string_view name) const {
        return list->content()->Find(name).As<RectTransform>();
    }
    Vector2 Position() const { return list->content()->AnchoredPosition(); }
    void JumpTo(Vector2 position) {
        list->content()->SetAnchoredPosition(position);
        Frames(1);
    }

    Ref<ScrollView> list;
    std::vector<int> rendered;
};

TEST_F(ScrollViewTest, BuildsOnceItHasASizeAndRendersOnlyWhatEnters) {
    Build(R"("m_NumItems": 100, "m_ScrollSensitivity": 50)", 0);
    EXPECT_EQ(list->content()->ChildCount(), 0);
    list->rectTransform()->SetSizeDelta({400, 400});
    Frames(3);
    EXPECT_THAT(rendered, ElementsAre(0, 1, 2, 3, 4));
    EXPECT_EQ(list->content()->Size(), Vector2(400, 9990));

    rendered.clear();
    Drag(list, {30, 230});
    // Two notches at a sensitivity of 50 add 100 to the 230 dragged. The view now runs from 330,
    // in item 3, to 730, in item 7; items 5 to 7 take over the cells of 0 to 2, and no sixth is
    // made.
    TurnWheel(list, {0, -2});
    EXPECT_THAT(Position(), Near(Vector2(0, 330)));
    EXPECT_EQ(Shown(), "3 4 5 6 7");
    EXPECT_THAT(rendered, ElementsAre(5, 6, 7));
    EXPECT_EQ(list->content()->ChildCount(), 5);
    EXPECT_THROW(list->ScrollToStart(true, 0, nullptr), std::logic_error);
}

TEST_F(ScrollViewTest, LaysGridsOutInsideTheirMargins) {
    const std::string grid = R"("m_NumItems": 31, "m_FixedCount": 3, "m_Margin": {"left": 250, "top": 220})";
    Build(grid);
    EXPECT_EQ(list->content()->Size(), Vector2(540, 1310));
    EXPECT_EQ(CellNamed("5")->AnchoredPosition(), Vector2(495, -365));
    EXPECT_TRUE(CellNamed("0")) << "a wide margin must not hide the first lines";

    Build(grid + R"(, "m_MotionType": "Horizontal")");
    EXPECT_EQ(list->content()->Size(), Vector2(1340, 510));
    EXPECT_EQ(CellNamed("5")->AnchoredPosition(), Vector2(395, -25));
    for (const auto& [x, line] : {std::pair(-5, 0), {-340, 0}, {-360, 1}}) {
        JumpTo({x, 0});
        EXPECT_EQ(list->GetLoopIndex(0), line) << x;
    }
}

TEST_F(ScrollViewTest, ALoopWrapsBothWaysAndTakesTheShorterOne) {
    Build(R"("m_NumItems": 10, "m_Loop": true, "m_MovementType": "Unrestricted", "m_Margin": {"top": 30})");
    // (-150 - 30) / 100 rounds down to line -2, which wraps to item 8 of 10.
    JumpTo({0, -150});
    EXPECT_EQ(Shown(), "8 9 0 1 2");
    JumpTo({0, 950});
    EXPECT_EQ(Shown(), "9 0 1 2 3");
    EXPECT_EQ(list->GetClosestLoopIndex(1), 11);
    EXPECT_EQ(list->GetClosestLoopIndex(6), 6);

    rendered.clear();
    // The position stays at 950, so the first line is still 9, which is now item 9 mod 4 = 1. Five
    // cells for four items show item 1 twice.
    list->SetNumItems(4);
    EXPECT_EQ(Shown(), "1 2 3 0 1");
    EXPECT_THAT(rendered, UnorderedElementsAre(1, 2, 3, 0, 1));

    JumpTo({0, 0});
    list->SetLoop(false);
    EXPECT_EQ(Shown(), "0 1 2 3");
    EXPECT_EQ(CellNamed("0")->AnchoredPosition().y, -75);
}

TEST_F(ScrollViewTest, WithoutALoopItScrollsStraightAndSpringsBack) {
    Build(R"("m_NumItems": 12, "m_Margin": {"top": 10})");
    list->content()->SetAnchoredPosition({25, 0});
    list->ScrollTo(8, 0.3f);
    Frames(20);
    EXPECT_EQ(Position(), Vector2(25, 800));

    list->BackTop();
    Frames(2);
    EXPECT_EQ(Position().y, 0);

    Drag(list, {0, -150});
    EXPECT_LT(Position().y, -30);
    Frames(100);
    EXPECT_NEAR(Position().y, 0, 0.5f);
}

TEST_F(ScrollViewTest, ACellThatWasHiddenDuringARefreshIsRenderedOnItsReturn) {
    Build(R"("m_NumItems": 10, "m_MovementType": "Unrestricted")");
    // At 550 items 5 to 9 are visible. At 650 item 5 leaves and there is no item 10 to take its
    // cell, so that cell is hidden while RefreshList runs.
    JumpTo({0, 550});
    JumpTo({0, 650});
    list->RefreshList();
    rendered.clear();
    JumpTo({0, 550});
    EXPECT_THAT(rendered, ElementsAre(5));
}

TEST_F(ScrollViewTest, AFlingSnapsToTheNearestLineAndCellsAreScaled) {
    Build(R"("m_NumItems": 10, "m_Loop": true, "m_MovementType": "Unrestricted", "m_MotionType": "Horizontal",
             "m_AutoAttach": true, "m_ScaleCurve": true, "m_ScaleAnimation": [[0, 1, -1, -1], [1, 0, -1, -1]])");
    Fling(list, {-150, 0});
    Frames(300);
    EXPECT_LT(Position().x, -300);
    // Cells fill 0 to 90 of each 100, so a remainder of 90 puts the view's right edge, 400 further
    // on, at the end of a cell.
    EXPECT_FLOAT_EQ(Repeat(-Position().x, 100), 90);
    for (const Ref<Transform>& cell : list->content()->Children())
        EXPECT_NEAR(cell->LocalScale().x, 1 - std::abs(cell->Position().x - 640) / 400, 0.001f);
}

TEST_F(ScrollViewTest, SurvivesZerosAndListenersThatTakeTheCellsAway) {
    Build(R"("m_NumItems": 10, "m_FixedCount": 0)");
    EXPECT_EQ(Shown(), "");
    list->setFixedCount(1);
    // A spacing of -90 cancels the cell size: the pitch is 0, and no number of lines follows from
    // the view's length.
    list->setSpace({-90, -90});
    list->ResetList();
    Frames(1);
    EXPECT_EQ(Shown(), "");

    Build(R"("m_Loop": true, "m_MovementType": "Unrestricted")");
    list->ScrollTo(3, 0);
    Frames(2, 0);
    Frames(2);
    EXPECT_THAT(rendered, testing::Each(0));

    // The listener sets the prefab in the middle of a render, which takes away the cells being
    // filled. Its token is kept so that it can be removed again.
    const ListenerToken token = list->onItemRender().Add([this](int, auto&) { list->SetPrefab(list->prefab()); });
    list->SetNumItems(10);
    JumpTo({0, 310});
    EXPECT_EQ(list->content()->ChildCount(), 0);
    list->onItemRender().Remove(token);
    list->SetNumItems(10);
    EXPECT_EQ(Shown(), "3 4 5 6 7");
}

class GDropDownTest : public test::UiTest {
protected:
    GDropDownTest() {
        RegisterUIKitTypes();
        dropDown = Show(R"({"name": "Choice", "components": [
            {"RectTransform": {"sizeDelta": [200, 40]}}, {"Image": {}}, {"Toggle": {}},
            {"GDropDown": {"m_CaptionToggle": "", "m_CaptionText": "Caption", "m_Flag": "Arrow", "m_ScrollView": "List",
                           "m_SelectIndex": 1, "m_DropData": [{"m_Text": "a"}, {"m_Text": "b"}, {"m_Text": "c"}]}}
        ], "children": [
            {"name": "Caption", "components": [{"RectTransform": {"sizeDelta": [200, 40]}}, {"Text": {}}]},
            {"name": "Arrow"},
            {"name": "List", "components": [
                {"RectTransform": {"sizeDelta": [200, 200], "anchoredPosition": [0, -120]}},
                {"ScrollView": {"m_Content": "List/Content", "m_Prefab": "List/Option"}}
            ], "children": [
                {"name": "Content", "components": [{"RectTransform": {}}]},
                {"name": "Option", "components": [{"RectTransform": {"sizeDelta": [200, 40]}}, {"Image": {}}], "children": [
                    {"name": "selected"},
                    {"name": "title", "components": [{"RectTransform": {"sizeDelta": [200, 40]}}, {"Text": {}}]}
                ]}
            ]}
        ]})")
                       ->GetComponent<GDropDown>();
        // The two members differ only in the case of their first letter. The delegate records 100
        // more than the event, so heard shows who was called and in what order.
        dropDown->onValueChanged.Add([this](int index) { heard.push_back(index); });
        dropDown->OnValueChanged = [this](int index) { heard.push_back(100 + index); };
    }

    void Open() {
        Click(dropDown);
        Frames(3);
    }
    bool IsOpen() const { return dropDown->scrollView()->Object()->IsActiveInHierarchy(); }
    Ref<Transform> Option(std::string_view path) const { return dropDown->scrollView()->content()->Find(path); }
    std::string Caption() const { return dropDown->CaptionText()->GetText(); }

    Ref<GDropDown> dropDown;
    std::vector<int> heard;
};

TEST_F(GDropDownTest, ClickingAnotherOptionSelectsItAndClosesTheList) {
    EXPECT_EQ(Caption(), "b");
    EXPECT_FALSE(IsOpen());
    Open();
    EXPECT_EQ(dropDown->scrollView()->GetTransform(), root->Children().back());
    EXPECT_NEAR(dropDown->flag()->LocalEulerAngles().z, 180, 0.01f);
    EXPECT_EQ(Option("2/title")->GetComponent<Text>()->GetText(), "c");
    EXPECT_TRUE(Option("1/selected")->Object()->IsActiveSelf());

    // Neither click may count: option 1 is already selected, and a cell renamed from its index no
    // longer stands for an option.
    Click(Option("1"));
    Option("0")->Object()->SetName("first");
    Click(Option("first"));
    EXPECT_TRUE(IsOpen());
    Click(Option("2"));
    EXPECT_THAT(heard, ElementsAre(2, 102));
    EXPECT_EQ(Caption(), "c");
    EXPECT_FALSE(IsOpen());
    EXPECT_NEAR(dropDown->flag()->LocalEulerAngles().z, 0, 0.01f);

    Open();
    EXPECT_FALSE(Option("1/selected")->Object()->IsActiveSelf());
    EXPECT_EQ(Option("1")->GetComponent<Button>()->onClick.Count(), 1u);
}

TEST_F(GDropDownTest, AnOpenListTakesNewOptionsAndGoesWithATapOutsideOrWithItsOwner) {
    Open();
    dropDown->AddOptions(std::vector<std::string>{"d"});
    EXPECT_EQ(Option("3/title")->GetComponent<Text>()->GetText(), "d");
    Click({10, 700});
    EXPECT_FALSE(IsOpen());
    EXPECT_THAT(heard, IsEmpty());

    Open();
    // An open list is a child of root, not of its owner, so it has to be destroyed along with the
    // owner.
    Destroy(dropDown->Object());
    Frames(1);
    EXPECT_EQ(root->ChildCount(), 0);
}

TEST_F(GDropDownTest, ACellWithoutAButtonGetsOneOnItsBtnChild) {
    MakePanel("btn", {200, 40}, dropDown->scrollView()->prefab());
    Open();
    EXPECT_FALSE(Option("0")->GetComponent<Button>());
    Click(Option("0/btn"));
    EXPECT_EQ(Caption(), "a");
}

TEST_F(GDropDownTest, TheSelectionIsClampedAndFollowsRemovals) {
    // The index is limited to the number of options, 3, which is one past the last and means no
    // selection.
    dropDown->SetSelectIndex(5);
    EXPECT_EQ(dropDown->selectIndex(), 3);
    EXPECT_EQ(Caption() + dropDown->selectValue(), "");
    dropDown->setSelectValue("c");
    dropDown->setSelectValue("none");

    heard.clear();
    // Removing a moves c from index 2 to 1, which is corrected without a notice. Index 2 is then
    // out of range and removes nothing.
    dropDown->RemoveValue("a");
    dropDown->RemoveAt(2);
    EXPECT_EQ(dropDown->selectValue(), "c");
    EXPECT_THAT(heard, IsEmpty());

    // This removes the selected c, so the index falls to 0 and is announced. Removing b leaves it
    // at 0 but is announced again.
    dropDown->RemoveAt(1);
    EXPECT_EQ(Caption(), "b");
    dropDown->RemoveAt(0);
    EXPECT_THAT(heard, ElementsAre(0, 100, 0, 100));
}

}  // namespace
}  // namespace vokri::DudoDod::UIWidgetKit
