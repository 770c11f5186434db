/*
 * Sends simulated pointer, keyboard and wheel input to a button and records which listener
 * delegates are called, and in which order. The fixture gives nearly all delegates a Recorder that
 * appends a name to a list; DoEverything performs a fixed series of actions and returns that list
 * as one string. The tests run the series with the button usable, locked and with its delegates
 * cleared, and finally destroy the object during an event.
 */
#include "core/ui/UIEventTriggerListener.h"

#include "platform/base/Text.h"
#include "platform/ui/controls/Button.h"
#include "tests/support/UiTest.h"

namespace vokri::test {
namespace {

using namespace engine;
using Listener = DudoDod::UIWidgetKit::UIEventTriggerListener;

class EventListener : public UiTest {
protected:
    EventListener() {
        listener->onPointerEnter = Note("enter");
        listener->onPointerExit = Note("exit");
        listener->onPointerDown = Note("down");
        listener->onPointerUp = Note("up");
        listener->onPointerClick = Note("pointerClick");
        listener->onInitializePotentialDrag = Note("maybe");
        listener->onBeginDrag = Note("begin");
        listener->onDrag = Note("drag");
        listener->onEndDrag = Note("end");
        listener->onDrop = Note("drop");
        listener->onScroll = Note("scroll");
        listener->onDoselect = Note("doselect");
        listener->onDeselect = Note("deselect");
        listener->onMove = Note("move");
        listener->onSubmit = Note("submit");
        listener->onCancel = Note("cancel");
        listener->onClick = Note("click");
        listener->onHover = Note("hover");
        listener->onPress = Note("press");
        listener->onSelect = Note("select");
        // Counted and not noted, because the tests ask just whether it was called, not how often
        // or at which point.
        listener->onUpdateSelected = [this](const auto&, const auto&) { ++updates; };
    }

    struct Recorder {
        void operator()(const Ref<SceneObject>& go) const {
            EXPECT_EQ(go, test.button->Object());
            test.heard.push_back(name);
        }
        void operator()(const Ref<SceneObject>& go, const UiEvent&) const { (*this)(go); }
        // Indexing "-+" with the state picks '-' for false and '+' for true, so hover with true is
        // recorded as "hover+".
        void operator()(const Ref<SceneObject>& go, bool state) const { Recorder{test, name + "-+"[state]}(go); }

        EventListener& test;
        std::string name;
    };

    Recorder Note(std::string name) { return {*this, std::move(name)}; }

    /// Causes every kind of event, and answers what the delegates heard.
    std::string DoEverything() {
        // The order matters: the drag leaves the button selected, the keys then go to the selected
        // object, and the click elsewhere takes the selection away before the wheel brings the
        // pointer back.
        BeginDrag(button, {1, 0});
        Release();
        for (const Key key : {Key::Left, Key::Enter, Key::Escape}) PressKey(key);
        Click({5, 5});
        TurnWheel(button, {0, 1});
        // The exchange leaves the list empty, so a further call starts afresh.
        return Join(std::exchange(heard, {}), " ");
    }

    // Must stay declared before listener, whose initializer uses the button's object.
    const Ref<Button> button = MakePanel("Button", {100, 100})->AddComponent<Button>();
    const Ref<Listener> listener = Listener::Get(button->Object());
    std::vector<std::string> heard;
    int updates = 0;
};

TEST_F(EventListener, PassesEveryEventOnWithItsObject) {
    // Asking again for the same object returns the existing listener and adds no second one.
    EXPECT_EQ(Listener::Get(button->Object()), listener);
    EXPECT_EQ(DoEverything(),
              "enter hover+ doselect select+ down press+ maybe begin drag up press- pointerClick click drop end "
              "exit hover- move submit cancel deselect select- enter hover+ scroll");
    EXPECT_GT(updates, 0);
}

TEST_F(EventListener, ALockedControlHoldsBackActionsAndReportsFalseStates) {
    // Locking suppresses clicks, moves, scrolling and most of the drag, while enter, down, up,
    // submit and cancel still pass. Hover, press and select are reported as false throughout.
    button->SetInteractable(false);
    EXPECT_EQ(DoEverything(),
              "enter hover- doselect select- down press- up press- end exit hover- submit cancel deselect select- "
              "enter hover-");
}

TEST_F(EventListener, IsSilentWhileDisabledAndAfterClear) {
    listener->SetEnabled(false);
    // A direct call while disabled must record nothing; an entry left behind here would show up in
    // the string compared below.
    listener->OnHover(button->Object(), true);
    listener->SetEnabled(true);
    listener->Clear();
    EXPECT_EQ(DoEverything(), "");
    EXPECT_EQ(updates, 0);
}

TEST_F(EventListener, ADelegateMayDestroyTheObjectInTheMiddleOfAnEvent) {
    // Removes the recorders first, since they look up the button's object, which the new delegate
    // destroys. The rest of the click has to cope with the object being gone.
    listener->Clear();
    listener->onPointerDown = [](const Ref<SceneObject>& go, const PointerEvent&) { DestroyImmediate(go); };
    Click(button);
    EXPECT_FALSE(listener);
}

}  // namespace
}  // namespace vokri::test
