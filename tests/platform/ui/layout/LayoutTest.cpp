/*
 * Checks how layout groups, fitters and elements turn size wishes into rectangles. Each test
 * builds a small hierarchy, lets frames run or forces a rebuild, and compares the sizes and places
 * that result. Widths are settled before heights, because the height of wrapped text depends on
 * the width it is given. Groups write to their children while a fitter writes to its own
 * rectangle, so the tests also make sure that these writes settle and do not trigger further
 * passes.
 */
#include "platform/ui/graphics/Text.h"
#include "platform/ui/layout/Fitters.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LinearGroup.h"
#include "tests/support/FixedFont.h"
#include "tests/support/UiTest.h"

namespace vokri::test {
namespace {

using namespace engine;
using testing::ElementsAre;

class AutoLayout : public UiTest {
protected:
    // A value of -1 means not set, so only the widths are described here and the height of 10
    // stays as it is.
    Ref<RectTransform> Sized(const Ref<Transform>& parent, float min, float preferred, float flexible) {
        const Ref<RectTransform> rect = MakeRect("Child", {10, 10}, parent);
        const Ref<LayoutElement> element = rect->AddComponent<LayoutElement>();
        element->SetMinSize({min, -1});
        element->SetPreferredSize({preferred, -1});
        element->SetFlexibleSize({flexible, -1});
        return rect;
    }

    /// Its left and top edges, counted from those of its parent, and its size.
    static Rect Slot(const Ref<RectTransform>& child) {
        // Y grows upwards, so the distance from the top is the parent's upper edge minus the
        // child's.
        const Rect parent = child->Parent().Cast<RectTransform>()->GetRect();
        const Rect own = child->RectInParent();
        return {own.x - parent.x, parent.YMax() - own.YMax(), own.width, own.height};
    }
};

TEST_F(AutoLayout, ARowShrinksTowardsMinimumsAndSharesSpareRoomByFlexibility) {
    const auto row = MakeRect("Row", {100, 50});
    const auto group = row->AddComponent<RowGroup>();
    group->SetPadding({.left = 4, .right = 6});
    group->SetSpacing(10);
    group->SetRulesAlong(0, {.controlSize = true});
    const auto a = Sized(row, 20, 60, 1), b = Sized(row, 40, 120, 3);

    // Padding and spacing take 20 of the room. With 140, the remaining 120 lies halfway between
    // the minimums, 60, and the preferred widths, 180, so each child gets half of its own range:
    // 40 and 80. With 280, the spare 80 is shared 1 to 3, which adds 20 and 60. With 50, the
    // minimums hold and the row overflows.
    const struct {
        float room, widthA, widthB;
    } cases[] = {{50, 20, 40}, {140, 40, 80}, {200, 60, 120}, {280, 80, 180}};
    for (const auto& [room, widthA, widthB] : cases) {
        row->SetSizeAlong(0, room);
        Frames(1);
        EXPECT_THAT(Slot(a), Near(Rect{4, 0, widthA, 10})) << room;
        EXPECT_THAT(Slot(b), Near(Rect{14 + widthA, 0, widthB, 10})) << room;
    }
}

TEST_F(AutoLayout, AColumnAlignsItsChildrenInsideThePaddingInAllNineWays) {
    const auto column = MakeRect("Column", {120, 220});
    const auto group = column->AddComponent<ColumnGroup>();
    // Left, right, top, bottom: an inner area of 100 x 200 starting at (5, 12).
    group->SetPadding({5, 15, 12, 8});
    const auto first = MakeRect("First", {40, 30}, column), second = MakeRect("Second", {20, 50}, column);
    // An uneven pivot, because placement must depend on the edges of a child and not on where its
    // pivot lies.
    second->SetPivot({0.2f, 0.9f});

    for (int place = 0; place < 9; ++place) {
        group->SetChildAlignment(static_cast<Alignment>(place));
        Frames(1);
        // The children are 80 high together, so 120 is free and each step down moves them by 60.
        // Across, each child has its own slack: 60 for the first and 80 for the second, in steps
        // of 30 and 40.
        const float across = place % 3, down = place / 3;
        EXPECT_THAT(Slot(first), Near(Rect{5 + 30 * across, 12 + 60 * down, 40, 30})) << place;
        EXPECT_THAT(Slot(second), Near(Rect{5 + 40 * across, 42 + 60 * down, 20, 50})) << place;
    }
}

TEST_F(AutoLayout, AFittedGroupFollowsChildrenThatHideScaleIgnoreLayoutOrGo) {
    const auto column = MakeRect("Column", {100, 0});
    const auto group = column->AddComponent<ColumnGroup>();
    group->SetSpacing(5);
    group->SetRulesAlong(1, {.useScale = true});
    column->AddComponent<ContentFitter>()->SetFitAlong(1, ContentFitter::Fit::Preferred);
    const auto a = MakeRect("A", {10, 10}, column), b = MakePanel("B", {10, 20}, column),
               c = MakeRect("C", {10, 40}, column);
    // With scale counted, this child takes 80 of the column's height instead of 40.
    c->SetLocalScale({1, 2, 1});

    std::vector<float> heights;
    const auto record = [&] {
        Frames(2);
        heights.push_back(column->Size().y);
    };
    record();
    a->Object()->SetActive(false);
    record();
    b->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    record();
    Destroy(c->Object());
    record();
    // 10 + 20 + 80 and two gaps of 5 make 120. Each child that drops out takes its gap with it,
    // and an empty column shrinks to 0.
    EXPECT_THAT(heights, ElementsAre(120, 105, 80, 0));
}

TEST_F(AutoLayout, HeightsAreMeasuredAtTheWidthsThatNestedGroupsHandDown) {
    // The scene below names no font, so the fixed one has to be in place first to make each
    // ideograph 20 wide.
    FixedFont::Install();
    const auto outer = Show(R"({"name": "Outer", "components": [
        {"RectTransform": {"sizeDelta": [110, 0]}}, {"ContentFitter": {"vertical": "Preferred"}},
        {"ColumnGroup": {"width": {"controlSize": true}, "height": {"controlSize": true}, "padding": {"left": 10}}}],
      "children": [{"name": "Inner", "components": [
          {"ColumnGroup": {"width": {"controlSize": true}, "height": {"controlSize": true}, "padding": {"top": 3}}}],
        "children": [{"name": "Text", "components": [{"Text": {"text": "一二三四五六七", "fontSize": 20}}]}]}]})");
    const auto rect = outer->GetComponent<RectTransform>();

    // The outer padding leaves 100, or five ideographs a line. Seven need two lines, 40, plus the
    // inner padding of 3. Eleven need three, hence 63 further down. Measuring before the width has
    // come down through both groups would give a wrong line count.
    RebuildLayoutNow(rect);
    EXPECT_EQ(rect->Size().y, 43);

    outer->GetComponentInChildren<Text>()->SetText("一二三四五六七八九十百");
    Frames(1);
    EXPECT_EQ(rect->Size().y, 63);
}

// Gives the same sizes for both axes.
struct Offer : LayoutComponent, SizeProvider {
    LayoutSizes SizesAlong(int) const override { return sizes; }
    int LayoutPriority() const override { return priority; }

    LayoutSizes sizes;
    int priority = 0;
};

TEST_F(AutoLayout, EachSizeComesFromTheHighestPriorityThatSetsIt) {
    const auto rect = MakeRect("Rect", {1, 1});
    const auto offer = [&](int priority, LayoutSizes sizes) {
        const auto made = rect->AddComponent<Offer>();
        made->priority = priority;
        made->sizes = sizes;
        return made;
    };
    offer(0, {30, 90, 2});
    offer(0, {35, 80, -1});
    const auto highest = offer(1, {-1, 20, 0});
    const auto sizes = [&] {
        const LayoutSizes all = LayoutSizesOf(*rect, 0);
        return Vector3(all.min, all.preferred, all.flexible);
    };

    // The top priority leaves its minimum unset, so the larger of the other two, 35, is used. Its
    // preferred 20 wins over 90 but is raised to the minimum. Its flexibility of 0 counts as set
    // and hides the 2.
    EXPECT_EQ(sizes(), Vector3(35, 35, 0));
    highest->SetEnabled(false);
    EXPECT_EQ(sizes(), Vector3(35, 90, 2));
}

TEST_F(AutoLayout, TheAspectFitterKeepsItsRatioAsTheParentChanges) {
    const struct {
        AspectFitter::Mode mode;
        float ratio;
        Vector2 parent, expected;
    } cases[] = {
        {AspectFitter::Mode::HeightFromWidth, 2, {400, 100}, {80, 40}},
        {AspectFitter::Mode::WidthFromHeight, 2, {400, 100}, {60, 30}},
        {AspectFitter::Mode::FitParent, 2, {400, 100}, {200, 100}},
        {AspectFitter::Mode::FitParent, 2, {100, 400}, {100, 50}},
        {AspectFitter::Mode::CoverParent, 2, {400, 100}, {400, 200}},
        {AspectFitter::Mode::FitParent, 0, {400, 100}, {80, 30}},
    };
    // The ratio is width over height. The parent is resized only after a first frame, so the
    // fitter has to react to the change. A ratio of 0 leaves the child's size alone.
    for (const auto& [mode, ratio, parentSize, expected] : cases) {
        const auto parent = MakeRect("Parent", {50, 50});
        const auto child = MakeRect("Child", {80, 30}, parent);
        const auto fitter = child->AddComponent<AspectFitter>();
        fitter->SetMode(mode);
        fitter->SetRatio(ratio);
        Frames(1);
        parent->SetSizeDelta(parentSize);
        Frames(1);
        EXPECT_THAT(child->Size(), Near(expected)) << static_cast<int>(mode);
    }
}

struct CountingRow : RowGroup {
    void Arrange(int axis) override {
        // Axis 0 adds nothing and axis 1 adds one, so a full pass over both axes counts once.
        passes += axis;
        RowGroup::Arrange(axis);
    }

    int passes = 0;
};

TEST_F(AutoLayout, ManyMarksCostOnePassAndAQuietFrameNone) {
    const auto row = MakeRect("Row", {300, 50});
    const auto group = row->AddComponent<CountingRow>();
    group->SetRulesAlong(0, {.controlSize = true, .expand = true});
    const auto a = Sized(row, 0, 33.3f, -1), b = Sized(row, 0, 10, -1);
    Frames(1);

    group->passes = 0;
    Frames(3);
    EXPECT_EQ(group->passes, 0);
    // Marks on both children and on the row itself must merge into a single pass, and the sizes
    // written by that pass must not mark the row again. The fractional width of 33.3 guards
    // against endless corrections through rounding.
    for (const auto& rect : {a, b, row}) MarkForLayout(rect);
    Frames(3);
    EXPECT_EQ(group->passes, 1);
}

}  // namespace
}  // namespace vokri::test
