/*
 * Checks three widgets: a label that rolls from one number to another, an input field that filters
 * what is typed, and a follower that keeps to an anchor of its target. The label tests set fields
 * through JSON or setters and read the Text back. The input tests focus the field in the fixture
 * and then type into it. The follower tests change the target or the settings and look at the
 * position or count the onSync calls.
 */
#include "platform/ui/graphics/Text.h"
#include "tests/support/UiTest.h"
#include "uikit/Types.h"
#include "uikit/input/UIFollower.h"
#include "uikit/input/UIInputField.h"
#include "uikit/input/UITextNumberValue.h"

namespace vokri::test {
namespace {

using namespace engine;
using namespace DudoDod::UIWidgetKit;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

class RollingNumber : public UiTest {
protected:
    RollingNumber() { RegisterUIKitTypes(); }

    Ref<UITextNumberValue> Label(const std::string& settings) {
        return Show(R"({"name": "Label", "components": [{"Text": {"text": "old"}}, {"UITextNumberValue": {)" +
                    settings + "}}]}")
            ->GetComponent<UITextNumberValue>();
    }
};

TEST_F(RollingNumber, IntegersCountInExactDecimals) {
    using enum UITextNumberValue::GetIntType;
    const struct {
        int from, to;
        // Taken as a decimal: 0.29f is slightly less than 0.29 in binary, yet 29 is shown and not
        // 28. An amount above 1 counts as 1, and NaN counts as 0.
        float amount;
        // Applies to the distance covered, not to the result, with halves going to the even
        // number: 1 to 6 at 0.5 covers 2.5, rounded to 2, and shows 3. From 10 to 0 at 0.25 the
        // distance is -2.5, so Floor takes -3 and shows 7, while Ceil takes -2 and shows 8.
        UITextNumberValue::GetIntType rounding;
        const char* shown;
    } cases[] = {
        {0, 100, 0.29f, Floor, "29"}, {0, 100, 0.07f, Ceil, "7"}, {0, 100, 0.295f, Round, "30"},
        {0, 5, 0.5f, Round, "2"},     {1, 6, 0.5f, Round, "3"},   {0, -5, 0.5f, Round, "-2"},
        {10, 0, 0.25f, Floor, "7"},   {10, 0, 0.25f, Ceil, "8"},  {0, 9, 1.7f, Floor, "9"},
        {0, 9, 1e-25f, Ceil, "1"},    {4, 9, NAN, Ceil, "4"},     {INT32_MIN, INT32_MAX, 1, Floor, "2147483647"},
    };
    const auto label = Label("");
    for (const auto& each : cases) {
        label->setFromInt(each.from);
        label->setToInt(each.to);
        label->setGetIntType(each.rounding);
        label->setFillAmount(each.amount);
        EXPECT_EQ(label->text()->GetText(), each.shown) << each.from << " to " << each.to << " at " << each.amount;
    }
}

TEST_F(RollingNumber, ShowsTheAmountThatContentSetInItsFormat) {
    const std::string half = R"("m_fFillAmount": 0.5, )";
    const std::string floats = half + R"("m_numberType": "Float", "m_iDecimas": 2, )";
    // Halves go to the even digit in exact decimals: 0.125 shows 0.12 and 2.675 shows 2.68. A
    // negative value that rounds to nothing loses its sign. N0 groups an integer as 2,500 but
    // leaves a float ungrouped. Without an amount in the content the text is not touched.
    const std::pair<std::string, const char*> cases[] = {
        {half + R"("m_iToInt": 50, "m_sFormat": "{0}%")", "25%"},
        {half + R"("m_iToInt": 5000, "m_sFormat": "{0:N0}")", "2,500"},
        {floats + R"("m_fToFloat": 1)", "0.5"},
        {floats + R"("m_fToFloat": 1, "m_bUseZero": true)", "0.50"},
        {floats + R"("m_fToFloat": 0.25)", "0.12"},
        {floats + R"("m_fToFloat": 5.35)", "2.68"},
        {floats + R"("m_fToFloat": -0.004)", "0"},
        {floats + R"("m_fToFloat": 5000, "m_sFormat": "x{0:N0}")", "x2500"},
        {R"("m_iToInt": 50)", "old"},
    };
    for (const auto& [settings, shown] : cases) {
        const auto label = Label(settings);
        Frames(1);
        EXPECT_EQ(label->text()->GetText(), shown) << settings;
    }
}

TEST_F(RollingNumber, StoresTheAmountEvenWhenItCannotBeShown) {
    // The format asks for a second argument that is not supplied, so the text is kept while the
    // amount is still stored. The single error counted at the end covers the whole test.
    const auto label = Label(R"("m_sFormat": "{1}")");
    label->setFillAmount(0.25f);
    Frames(2);
    EXPECT_EQ(label->text()->GetText(), "old");
    EXPECT_EQ(label->fillAmount(), 0.25f);

    DestroyImmediate(label->text());
    label->setFillAmount(-3);
    EXPECT_EQ(label->fillAmount(), 0);
    EXPECT_THAT(log.Errors(), SizeIs(1));
}

TEST_F(RollingNumber, DecimalsBeyondWhatANumberCanShowAreLimitedOnce) {
    const auto label = Label(R"("m_numberType": "Float", "m_iDecimas": 300, "m_bUseZero": true, "m_fToFloat": 1)");
    // The limited value is kept, so two amounts and two frames give one message in all.
    for (const float amount : {0.5f, 0.25f}) label->setFillAmount(amount);
    Frames(2);
    EXPECT_EQ(label->decimas(), 255);
    EXPECT_EQ(label->text()->GetText(), "0.25" + std::string(253, '0'));

    label->setDecimas(256);
    EXPECT_EQ(label->decimas(), 255);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("/Label(Clone): 300 decimals are more than a number can show, 255"),
                                          HasSubstr("/Label: 256 decimals")));
    log.Clear();
}

class FilteredInput : public UiTest {
protected:
    FilteredInput() {
        RegisterUIKitTypes();
        field = Show(R"({"name": "Field",
            "components": [{"Image": {}}, {"UIInputField": {"label": "Label", "patterns": ["\\d"]}}],
            "children": [{"name": "Label", "components": [{"Text": {}}]}]})")
                    ->GetComponent<UIInputField>();
        Click(field);
    }

    std::string Typed(std::string text) {
        field->SetText("");
        TypeText(std::move(text));
        // The qualified call bypasses UIInputField's own GetText, which may return masked text.
        return field->InputField::GetText();
    }

    Ref<UIInputField> field;
};

TEST_F(FilteredInput, DropsOrReplacesWhatAPatternMatches) {
    EXPECT_EQ(Typed("a😀☆✂ὠ⌚■™⭐ⴆ〰7中"), "a中");
    // One replacement is written per UTF-16 unit. The emoji takes two units and the y one, which
    // makes three question marks.
    field->replace = u'?';
    field->AddPattern("[x-z]");
    EXPECT_EQ(Typed("a😀y"), "a???");

    // Without patterns the typed text is kept whole, but GetText masks the two units of the emoji
    // with asterisks; the star is a single unit and stays.
    field->CleanPatterns();
    EXPECT_EQ(Typed("a😀☆"), "a😀☆");
    EXPECT_EQ(field->GetText(), "a**☆");
    EXPECT_EQ(field->result, "a**☆");
}

TEST_F(FilteredInput, ABadPatternFailsAtTyping) {
    // A broken expression is accepted here and fails only when a character is typed, which is then
    // not entered.
    field->AddPattern("[");
    EXPECT_EQ(Typed("a"), "");
    EXPECT_THAT(log.Exceptions(), ElementsAre(HasSubstr("regular expression")));
    log.Clear();
}

/// The target is 200 x 100 in the middle of the screen.
class Follower : public UiTest {
protected:
    Follower() {
        RegisterUIKitTypes();
        // The listener is added after the target is set, so a sync made by setting it is not
        // counted.
        follower->setTarget(target);
        follower->onSync().Add([this] { ++syncs; });
    }

    Vector3 Position() const { return follower->GetTransform()->Position(); }

    Ref<RectTransform> target = MakeRect("Target", {200, 100});
    Ref<UIFollower> follower = MakeRect("Tip", {10, 10})->AddComponent<UIFollower>();
    int syncs = 0;
};

TEST_F(Follower, SitsOnTheAnchorOfAScaledTargetPlusItsLocalOffset) {
    target->SetLocalScale({2, 1, 1});
    // Row by row from the upper left. The x scale doubles the width of 200, so x runs from 440 to
    // 840, while y runs from 310 to 410.
    const Vector2 places[] = {{440, 410}, {640, 410}, {840, 410}, {440, 360}, {640, 360},
                              {840, 360}, {440, 310}, {640, 310}, {840, 310}};
    for (int anchor = 0; anchor < 9; ++anchor) {
        follower->setTextAnchor(static_cast<Alignment>(anchor));
        EXPECT_THAT(Vector2(Position()), Near(places[anchor])) << anchor;
    }
    const Ref<RectTransform> holder = MakeRect("Holder", {10, 10});
    holder->SetLocalScale({3, 3, 1});
    follower->GetTransform()->SetParent(holder);
    // The offset is scaled by the holder: (1, 2) becomes (3, 6), added to the lower right corner
    // at (840, 310).
    follower->setOffset({1, 2, 0});
    EXPECT_THAT(Position(), Near(Vector3(843, 316, 0)));

    follower->LogCorners();
    EXPECT_EQ(log.Count("UpperLeft, local: (-100.00, 50.00, 0.00), world: (440.00, 410.00, 0.00) \nUpperCenter"), 1);
    EXPECT_THROW(follower->setTextAnchor(static_cast<Alignment>(9)), std::out_of_range);
}

TEST_F(Follower, SyncsOnChangeOnItsIntervalAndAlwaysOffThePivot) {
    const auto syncsIn = [&](int frames) {
        syncs = 0;
        Frames(frames, 0.25f);
        return syncs;
    };
    EXPECT_EQ(syncsIn(3), 0);
    target->SetAnchoredPosition({0.1f, 7.3f});
    EXPECT_EQ(syncsIn(3), 1);
    // A new size counts as a change although the centre, which is being followed, stays where it
    // is.
    target->SetSizeDelta({20, 20});
    EXPECT_EQ(syncsIn(3), 1);
    follower->setSyncInterval(1);
    EXPECT_EQ(syncsIn(3), 0);
    // Together with the three frames before, this makes two seconds, so an interval of 1 has
    // passed twice.
    EXPECT_EQ(syncsIn(5), 2);
    // Away from the pivot it syncs in each frame, whatever the interval.
    follower->setTextAnchor(Alignment::UpperLeft);
    EXPECT_EQ(syncsIn(4), 4);

    follower->setAutoFollow(false);
    EXPECT_EQ(syncsIn(4), 0);
    follower->StartSync();
    // The flag is already false, so setting it again does not stop the sync that was started by
    // hand.
    follower->setAutoFollow(false);
    EXPECT_TRUE(follower->running());
}

TEST_F(Follower, ListenersRunFirstAndMayChangeOrDestroyAnything) {
    const auto syncWith = [&](const std::function<void()>& listener) {
        const ListenerToken token = follower->onSync().Add(listener);
        follower->setTarget(target);
        if (follower) follower->onSync().Remove(token);
    };
    target->SetAnchoredPosition({10, 0});
    // Listeners run before the position is written. With the target gone by then, the follower
    // stays at x = 640 instead of going to 650.
    syncWith([&] { follower->setTarget(nullptr); });
    EXPECT_THAT(Position(), Near(Vector3(640, 360, 0)));
    // An offset set by a listener is used in the same sync and does not raise onSync again.
    syncWith([&] { follower->setOffset({0, 5, 0}); });
    EXPECT_THAT(Position(), Near(Vector3(650, 365, 0)));
    EXPECT_EQ(syncs, 2);
    syncWith([&] { DestroyImmediate(follower->Object()); });
}

TEST_F(Follower, ACloneFollowsItsOwnTarget) {
    const Ref<SceneObject> original = Show(R"({"name": "Card", "components": [{"RectTransform": {}}], "children": [
        {"name": "Icon", "components": [{"RectTransform": {}}]},
        {"name": "Badge", "components": [{"UIFollower": {"m_tranTarget": "Icon", "m_textAnchor": "UpperRight"}}]}]})");
    const Ref<Transform> clone = Instantiate(original, root)->GetTransform();
    // The cloned badge must refer to the cloned icon. The icon's upper right corner is 50 from its
    // centre both ways, hence (150, 50).
    clone->Find("Icon")->SetLocalPosition({100, 0, 0});
    Frames(1);
    EXPECT_THAT(clone->Find("Badge")->LocalPosition(), Near(Vector3(150, 50, 0)));
}

TEST_F(Follower, ReportsAShortArrayAndAMissingTarget) {
    // One element short of the nine that are needed; the array must be left as it was.
    std::vector<Vector3> points(8, Vector3(7));
    follower->GetLocalWorldCorners(points);
    follower->GetTargetWorldCorners({});
    EXPECT_THAT(points, testing::Each(Vector3(7)));
    DestroyImmediate(target->Object());
    Frames(1);
    EXPECT_EQ(follower->targetPosition(), Vector3(0));
    EXPECT_THAT(log.Errors(),
                ElementsAre("Calling GetLocalWorldCorners with an array that is null or has less than 9 elements.",
                            "Calling GetTargetWorldCorners with an array that is null or has less than 9 elements.",
                            "目标不存在！"));
}

}  // namespace
}  // namespace vokri::test
