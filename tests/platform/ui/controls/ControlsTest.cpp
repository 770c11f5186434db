/*
 * Drives buttons, toggles, scrollbars, scroll views, input fields and dropdowns as a user would,
 * with presses, moves, wheel turns and keys, and checks what they report and show. Listeners
 * gather the reports in counters and vectors, which are then compared with values worked out by
 * hand from the sizes in the setup, so changing a size there changes the expected numbers too.
 * Steps within a test build on each other: a later one starts from the value, caret or selection
 * that an earlier one left.
 */
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Dropdown.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/controls/ScrollRect.h"
#include "platform/ui/controls/Scrollbar.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/graphics/Text.h"
#include "tests/support/FixedFont.h"
#include "tests/support/UiTest.h"

namespace vokri::test {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

// Centre of a screen of 1280 x 720 whose origin is the bottom left corner.
const Vector2 kMiddle{640, 360};

using Controls = UiTest;

TEST_F(Controls, AButtonAnswersClicksAndEnterOnlyWhileItAndItsGroupsAllow) {
    const auto group = root->AddComponent<CanvasGroup>();
    const auto button = MakePanel("Button", {100, 40})->AddComponent<Button>();
    const auto face = button->GetComponent<Graphic>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });

    // The press also selects the button, which is why Enter reaches it later: one click and one
    // Enter make 2.
    Press(button);
    EXPECT_LT(face->Tint().r, 0.8f);
    Release();
    EXPECT_EQ(face->Tint(), kWhite);
    PressKey(Key::Enter);
    EXPECT_EQ(clicks, 2);

    // The button's own flag is tested first and then set again, so that the second refusal can
    // come from the group on the parent alone.
    button->SetInteractable(false);
    Click(button);
    button->SetInteractable(true);
    group->SetInteractable(false);
    Click(button);
    PressKey(Key::Enter);
    EXPECT_EQ(clicks, 2);
    EXPECT_LT(face->Tint().a, 1);
}

TEST_F(Controls, AToggleReportsOnlyChangesAndShowsItsMark) {
    const auto toggle = Show(R"({"name": "Toggle", "components": [{"Image": {}}, {"Toggle": {"checkMark": "Mark"}}],
                                 "children": [{"name": "Mark", "components": [{"Image": {}}]}]})")
                            ->GetComponent<Toggle>();
    const auto mark = toggle->GetTransform()->Find("Mark")->GetComponent<Graphic>();
    std::vector<bool> values;
    toggle->onValueChanged.Add([&](bool on) { values.push_back(on); });
    EXPECT_EQ(mark->Tint().a, 0);

    // Trace: the click reports true, SetOn(true) changes nothing, SetOn(false) reports false, the
    // silent call turns it on unheard, and the last click therefore reports false again.
    Click(toggle);
    EXPECT_EQ(mark->Tint().a, 1);
    toggle->SetOn(true);
    toggle->SetOn(false);
    toggle->SetOnSilently(true);
    Click(toggle);
    EXPECT_THAT(values, ElementsAre(true, false, false));
}

TEST_F(Controls, AScrollbarHandleKeepsItsGripAndJumpsToAPressOnTheTrack) {
    const auto bar = Show(R"({"name": "Bar", "components": [{"RectTransform": {"sizeDelta": [20, 500]}}, {"Image": {}},
                                {"Scrollbar": {"handle": "Handle", "direction": "Downward", "handleSize": 0.2}}],
        "children": [{"name": "Handle", "components": [{"RectTransform": {"sizeDelta": [0, 0]}}, {"Image": {}}]}]})")
                         ->GetComponent<Scrollbar>();
    const auto handle = bar->GetTransform()->Find("Handle").Cast<RectTransform>();
    // The bar spans -250 to 250, and a handle size of 0.2 makes the handle 100 tall. Downward puts
    // value 0 at the top, so the handle starts at 150.
    EXPECT_THAT(handle->RectInParent(), Near(Rect{-10, 150, 20, 100}));

    // This point lies inside the handle, 40 above its centre. The handle can travel 500 - 100 =
    // 400, so moving 100 down gives 0.25; had the handle centred itself on the pointer, the result
    // would be 0.15.
    Press(kMiddle + Vector2(0, 240));
    MoveBy({0, -100});
    EXPECT_NEAR(bar->Value(), 0.25f, 1e-4f);
    MoveBy({0, -400});
    Release();
    EXPECT_EQ(bar->Value(), 1);
    // The handle now rests at the bottom, so the middle of the bar is bare track. The press
    // centres the handle there, halfway along its travel.
    Click(bar);
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-4f);

    // A list that is pulled past its end must get its own value back.
    std::vector<float> values;
    bar->onValueChanged.Add([&](float value) { values.push_back(value); });
    bar->SetValue(1.5f);
    bar->SetValue(1.5f);
    EXPECT_THAT(values, ElementsAre(1.5f));
    // The value stays at 1.5, but the handle is drawn no lower than the end of the track.
    EXPECT_THAT(handle->RectInParent(), Near(Rect{-10, -250, 20, 100}));
}

/// A view of 200 x 200 centred on content of 600 x 600, which can therefore move 200 each way.
class Scrolling : public UiTest {
protected:
    Scrolling() { scroll->content = content; }

    // Declaration order matters: content is parented to view and the ScrollRect is added to view,
    // so view has to be initialised first.
    const Ref<RectTransform> view = MakePanel("View", {200, 200});
    const Ref<RectTransform> content = MakeRect("Content", {600, 600}, view);
    const Ref<ScrollRect> scroll = view->AddComponent<ScrollRect>();
};

TEST_F(Scrolling, ADragPastTheEndIsFreeHeldOrStretched) {
    // `pulled` is the height while the finger still holds the content, `settled` the height after
    // release. A pull of 300 goes 100 past the end at 200; the elastic case turns that 100 into
    // about 43, giving 243.
    const struct {
        ScrollMovement movement;
        float pulled, settled;
    } cases[] = {{ScrollMovement::Unrestricted, 300, 300},
                 {ScrollMovement::Clamped, 200, 200},
                 {ScrollMovement::Elastic, 200 + 200 * (1 - 1 / 1.275f), 200}};
    for (const auto& [movement, pulled, settled] : cases) {
        scroll->movement = movement;
        content->SetAnchoredPosition({0, 0});
        // The -50 sideways lies within the range and must survive in each mode. The unrestricted
        // case also shows that this drag leaves no speed behind, as the content is still at 300
        // after 100 frames.
        Drag(view, {-50, 300});
        Frames(100);
        EXPECT_THAT(content->AnchoredPosition(), Near(Vector2(-50, settled), 0.01f));

        content->SetAnchoredPosition({0, 0});
        BeginDrag(view, {0, 1});
        MoveBy({0, 300});
        // Measured before the release, because afterwards the elastic content would start to
        // return to 200.
        Frames(1, 0.2f);
        EXPECT_NEAR(content->AnchoredPosition().y, pulled, 0.01f);
        Release();
    }
}

TEST_F(Scrolling, AFlingCoastsOnTheFreeAxisUntilAPressStopsIt) {
    scroll->horizontal = false;
    Fling(view, {30, 30});
    const float released = content->AnchoredPosition().y;
    Frames(5);
    // A frame of zero length must not spoil the position: a NaN would make the comparison below
    // false.
    Frames(1, 0);
    EXPECT_GT(content->AnchoredPosition().y, released + 10);

    // The press alone has to end the coasting; the five frames after it would reveal any speed
    // that is left.
    Click(view);
    const Vector2 stopped = content->AnchoredPosition();
    Frames(5);
    EXPECT_EQ(content->AnchoredPosition(), stopped);
    EXPECT_EQ(stopped.x, 0);
}

TEST_F(Scrolling, TheWheelDrivesTheOnlyFreeAxisAndStopsAtTheEnd) {
    scroll->vertical = false;
    // With vertical scrolling off, a vertical turn moves the content sideways, here by 30 for each
    // unit of the wheel.
    TurnWheel(view, {0, -2});
    EXPECT_THAT(content->AnchoredPosition(), Near(Vector2(60, 0)));
    // Twenty units would add 600, but only 140 are left before the end. The wheel stops there
    // without stretching or springing back.
    TurnWheel(view, {0, -20});
    EXPECT_THAT(content->AnchoredPosition(), Near(Vector2(200, 0)));
}

TEST_F(Scrolling, ContentSmallerThanTheViewRestsAtItsPivot) {
    content->SetSizeDelta({50, 50});
    // The view reaches from -100 to 100. Pivot x 0 picks its left edge and pivot y 1 its top edge,
    // so the content comes to rest in the top left corner.
    content->SetPivot({0, 1});
    Frames(100);
    EXPECT_THAT(content->AnchoredPosition(), Near(Vector2(-100, 100), 0.01f));
}

/// A label 105 wide, in which a Latin letter takes 10.
class Typing : public UiTest {
protected:
    // The fixed font is installed before the field is built, so that its label is measured with
    // known widths. Both listeners stay attached for the whole test, and `changes` and `ends`
    // collect from the first key on.
    Typing() {
        FixedFont::Install();
        field = Show(R"({"name": "Field",
            "components": [{"Image": {}}, {"InputField": {"label": "Label", "placeholder": "Hint"}}],
            "children": [{"name": "Label", "components": [{"RectTransform": {"sizeDelta": [105, 20]}},
                                                          {"Text": {"fontSize": 20}}]},
                         {"name": "Hint", "components": [{"Text": {"text": "..."}}]}]})")
                    ->GetComponent<InputField>();
        label = field->GetComponentInChildren<Text>();
        field->onValueChanged.Add([this](const std::string& text) { changes.push_back(text); });
        field->onEndEdit.Add([this](const std::string& text) { ends.push_back(text); });
    }
    // An edit that is still open ends when the world shuts down, after `ends` is gone.
    ~Typing() override { field->onEndEdit.Clear(); }

    Ref<InputField> field;
    Ref<Text> label;
    std::vector<std::string> changes, ends;
};

TEST_F(Typing, KeysEditWholeCharactersAtTheCaret) {
    const auto hint = field->GetTransform()->Find("Hint")->GetComponent<Text>();
    // Nothing is selected yet, so this text must neither hide the hint nor show up in `changes`.
    TypeText("unheard");
    EXPECT_TRUE(hint->IsEnabled());

    Click(field);
    EXPECT_TRUE(Input::IsKeyboardVisible());
    // The whole string arrives as one change, and the line break is dropped from it.
    TypeText("a😀\n中");
    // Delete at the end does nothing. Left steps over 中, Backspace removes both UTF-16 units of
    // the emoji at once, Home goes to the start, where Backspace does nothing, and Delete takes
    // the "a". That makes two changes from six keys.
    for (const Key key : {Key::Delete, Key::Left, Key::Backspace, Key::Home, Key::Backspace, Key::Delete})
        PressKey(key);
    TypeText("<b>");
    EXPECT_THAT(changes, ElementsAre("a😀中", "a中", "中", "<b>中"));
    EXPECT_FALSE(hint->IsEnabled());

    // The text starts at the label's left edge, 52.5 left of the middle. 13 into it is nearer to
    // the boundary at 10 than to the one at 20, so the caret lands after "<". The tag-like text is
    // shown as typed.
    Click(kMiddle + Vector2(-52.5f + 13, 0));
    TypeText("|");
    EXPECT_EQ(label->GetText(), "<|b>中");
}

TEST_F(Typing, AnEditEndsOnceByEnterEscapeAPressElsewhereOrHiding) {
    // Hiding comes last because the loop never shows the field again, and a hidden field could not
    // be clicked for another round.
    const std::function<void()> endings[] = {[&] { PressKey(Key::Enter); }, [&] { PressKey(Key::Escape); },
                                             [&] {
                                                 Click({5, 5});
                                             },
                                             [&] { field->Object()->SetActive(false); }};
    for (const auto& end : endings) {
        Click(field);
        TypeText("x");
        end();
        TypeText("unheard");
        EXPECT_FALSE(Input::IsKeyboardVisible());
    }
    // The rounds share one field: Enter keeps "x"; Escape drops the second "x" and reports the old
    // text; the press elsewhere keeps "xx" and hiding keeps "xxx". "unheard" is in none of them,
    // so typing after an end goes nowhere.
    EXPECT_THAT(ends, ElementsAre("x", "x", "xx", "xxx"));
}

TEST_F(Typing, TheValidatorSeesEachUnitThatIsTypedAndNothingThatIsSet) {
    std::vector<int> places;
    // Returning 0 refuses the unit, and another value replaces it. 0xDE01 is the second half of 😁
    // but not of 😀, so one emoji can be broken while the other stays whole.
    field->validator = [&](std::u16string_view, int index, char16_t typed) -> char16_t {
        places.push_back(index);
        return typed == u'a' ? u'?' : typed == u'b' || typed == 0xDE01 ? 0 : typed;
    };
    // The validator would have refused this "b"; it stays because text set from code bypasses the
    // check.
    field->SetTextSilently("b😀");
    EXPECT_THAT(changes, IsEmpty());

    Click(field);
    TypeText("ab😁c");
    EXPECT_EQ(field->GetText(), "b😀?c");
    // The caret starts at 3, as the emoji counts as two units. "a" goes in at 3 as "?", "b" is
    // refused at 4, the first half of 😁 is taken at 4, its second half is refused at 5, and "c" is
    // asked about at 5. The lone half is then missing from the final text.
    EXPECT_THAT(places, ElementsAre(3, 4, 4, 5, 5));
}

TEST_F(Typing, ALongTextScrollsToKeepTheCaretInTheLabel) {
    Click(field);
    // Ten letters of width 10 fit into 105, so the last ten of the fifteen are shown. The caret
    // stands behind them, at -52.5 + 100 = 47.5.
    TypeText("0123456789ABCDE");
    EXPECT_EQ(label->GetText(), "56789ABCDE");
    EXPECT_NEAR(label->GetTransform()->Find("Caret")->LocalPosition().x, 47.5f, 0.01f);
    PressKey(Key::Backspace);
    EXPECT_EQ(label->GetText(), "456789ABCD");
    // Once the edit is over there is no caret to follow, so the label returns to the start of the
    // text while the field keeps all 14 letters.
    PressKey(Key::Enter);
    EXPECT_EQ(label->GetText(), "0123456789");
    EXPECT_EQ(field->GetText(), "0123456789ABCD");
}

class Choosing : public UiTest {
protected:
    Choosing() {
        FixedFont::Install();
        dropdown = Show(R"({"name": "Choice", "components": [{"RectTransform": {"sizeDelta": [200, 40]}}, {"Image": {}},
            {"Dropdown": {"options": ["None", "A", "B"], "caption": "Caption", "template": "Template"}}],
          "children": [{"name": "Caption", "components": [{"Text": {"raycastTarget": false}}]},
            {"name": "Template", "active": false, "components": [{"RectTransform":
                {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1], "sizeDelta": [0, 150]}}],
             "children": [{"name": "Viewport", "components": [{"RectTransform":
                  {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}, {"RectMask": {}}],
               "children": [{"name": "Content", "components": [{"RectTransform":
                    {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 38]}}],
                 "children": [{"name": "Item", "components": [{"RectTransform": {"sizeDelta": [200, 30]}},
                                                              {"Image": {}}, {"Toggle": {}}],
                   "children": [{"name": "Item Label", "components": [{"Text": {"raycastTarget": false}}]}]}]}]}]}]})")
                       ->GetComponent<Dropdown>();
        // The listener records the value only if the list's first item can still be found, and -1
        // otherwise. A report that came after the list was gone would thus fail the comparison.
        dropdown->onValueChanged.Add([this](int value) { values.push_back(Item("Item 0: None") ? value : -1); });
    }

    // Finds an item by the name it gets in the open list, made of its index and its option; the
    // result is empty while no list is open.
    Ref<Transform> Item(const std::string& name) {
        return dropdown->GetTransform()->Find("Dropdown List/Viewport/Content/" + name);
    }
    std::string Caption() { return dropdown->GetComponentInChildren<Text>()->GetText(); }

    Ref<Dropdown> dropdown;
    std::vector<int> values;
};

TEST_F(Choosing, TheListOpensAboveLaterSiblingsAndReportsAChoiceWhileStillOpen) {
    // This panel comes after the dropdown in the tree and covers the place where item 2 will open.
    // The click below reaches the item only if the list lies above it.
    MakePanel("Later", {400, 200})->SetAnchoredPosition({0, -130});
    EXPECT_EQ(Caption(), "None");
    Click(dropdown);
    // Three rows of 30 plus the 8 by which Content is taller than its one item make 98, so the
    // list shrinks below the template's 150.
    EXPECT_EQ(dropdown->GetTransform()->Find("Dropdown List").Cast<RectTransform>()->Size().y, 98);
    // From the dropdown's centre it is 20 to its lower edge, 4 of margin and two and a half rows
    // of 30 to the centre of item 2.
    EXPECT_THAT(Vector2(ScreenPoint(Item("Item 2: B"))), Near(kMiddle - Vector2(0, 20 + 4 + 75)));
    EXPECT_EQ(Item("Item 2: B")->GetComponentInChildren<Text>()->GetText(), "B");

    Click(Item("Item 2: B"));
    EXPECT_THAT(values, ElementsAre(2));
    EXPECT_EQ(Caption(), "B");
    EXPECT_FALSE(dropdown->IsOpen());
}

TEST_F(Choosing, ClosingWithoutANewChoiceReportsNothingAndLeavesNothingBehind) {
    // Choosing the option that is already set counts as no change. Disabling the dropdown has to
    // stay last, since the other rounds need it to open.
    const std::function<void()> endings[] = {[&] { Click(Item("Item 0: None")); },
                                             [&] {
                                                 Click({5, 5});
                                             },
                                             [&] { PressKey(Key::Escape); }, [&] { dropdown->SetEnabled(false); }};
    // Inactive objects are counted too, so a list that was merely hidden instead of removed would
    // be noticed.
    const size_t objects = root->GetComponentsInChildren<Transform>(Inactive::Include).size();
    for (const auto& end : endings) {
        Click(dropdown);
        ASSERT_TRUE(dropdown->IsOpen());
        end();
        Frames(1);
        EXPECT_EQ(root->GetComponentsInChildren<Transform>(Inactive::Include).size(), objects);
    }
    // An index past the end falls back to the last option.
    dropdown->SetValueSilently(9);
    EXPECT_EQ(Caption(), "B");
    dropdown->SetOptions({});
    EXPECT_EQ(Caption(), "");
    EXPECT_THAT(values, IsEmpty());
}

TEST_F(Choosing, AListThatWouldLeaveTheScreenIsMovedBackOntoIt) {
    // The dropdown's lower edge is now at 360 - 330 - 20 = 10, too low for a list of 98. Pushed up
    // until its bottom is at 0, the list has the last item's centre at 4 + 15 = 19.
    dropdown->GetRectTransform()->SetAnchoredPosition({0, -330});
    Click(dropdown);
    EXPECT_NEAR(ScreenPoint(Item("Item 2: B")).y, 19, 0.01f);
}

}  // namespace
}  // namespace vokri::test
