/*
 * Drives the timer manager and the message bus frame by frame and compares when, and in which
 * order, their callbacks run. Timer tests collect the real time of each firing in a list. Bus
 * tests use listeners that register themselves on construction and append what they hear to one
 * shared string, so a single comparison covers order, repetition and omission. Several tests
 * change the timers or listeners from inside a callback.
 */
#include "core/bus/LocalMsgDispatch.h"
#include "core/timers/TimerManager.h"
#include "tests/support/WorldTest.h"

namespace vokri::test {
namespace {

using namespace engine;
using namespace testing;

class Timers : public WorldTest {
protected:
    // Four frames make a second. Steps of 0.25 are exact in binary, so firing times can be
    // compared without a tolerance.
    void Run(float seconds) { Frames(ToInt(seconds * 4), 0.25f); }

    Ref<TimerManager> timers = TimerManager::Instance();
    std::vector<float> fired;
    TimerCallback record = [this] { fired.push_back(Time::Real()); };
};

TEST_F(Timers, FireAsOftenAsAskedAndThenForgetTheirId) {
    EXPECT_EQ(timers->AddEvent(record, 2, 3), 1);
    std::vector<int> params;
    // The last three numbers are the delay, the interval and the loop count. A loop count of 0
    // still fires once.
    timers->Schedule(
        nullptr, [&](const std::any& param) { params.push_back(std::any_cast<int>(param)); }, 7, 1, 1, 0);
    Run(9);
    EXPECT_THAT(fired, ElementsAre(2, 4, 6));
    EXPECT_THAT(params, ElementsAre(7));
    EXPECT_FALSE(timers->CancelEvent(1));
}

TEST_F(Timers, ARefusedScheduleUsesNoIdAndIsSweptUp) {
    // A refused event returns 0 and uses up no id, so the valid one below still gets 1. Each
    // refused event is reported once more, with id 0, when the manager drops it.
    EXPECT_EQ(timers->AddEvent(nullptr, 1, 1), 0);
    EXPECT_EQ(timers->AddEvent(record, 1, -2), 0);
    EXPECT_EQ(timers->AddEvent(record, 1, 1), 1);
    Run(2);
    EXPECT_THAT(log.Errors(), ElementsAre("TimerEvent Init Error: func == null", "TimerEvent init Error: loops = -2",
                                          EndsWith("id == 0"), EndsWith("id == 0")));
    EXPECT_THAT(fired, ElementsAre(1));
}

TEST_F(Timers, APausedEventKeepsItsTimeLeftEvenWhileGameTimeStands) {
    Time::SetScale(0);
    timers->AddEvent(record, 1, 1);
    // The last argument selects real time, which keeps running at scale 0. One second passes
    // before the pause, and the remaining one starts at 6, so the event fires at 7. The game time
    // event does not fire.
    const int real = timers->AddEvent(record, 2, 1, true);
    Run(1);
    timers->PauseEvent(real);
    Run(5);
    timers->UnpauseEvent(real);
    Run(5);
    EXPECT_THAT(fired, ElementsAre(7));
}

TEST_F(Timers, AnEventReusedInsideItsOwnCallbackBelongsToTheNewSchedule) {
    int id = 0;
    const TimerArgCallback second = [this](const std::any&) { record(); };
    // The manager reuses the cancelled event object for the new schedule while the old callback is
    // still running. It must then drop the old schedule's second callback and repeats: the single
    // firing comes at 1 + 3 = 4.
    const TimerCallback replace = [&] {
        const TimerManager::TimerEvent* event = timers->FindEvent(id);
        timers->CancelEvent(id);
        EXPECT_EQ(timers->FindEvent(timers->Schedule(nullptr, second, {}, 3, 0, 1)), event);
    };
    id = timers->Schedule(replace, second, {}, 1, 1, -1);
    Run(9);
    EXPECT_THAT(fired, ElementsAre(4));
}

TEST_F(Timers, CallbacksMayCancelOthersOrThrowWithoutStarvingTheRest) {
    timers->AddEvent(record, 1, 1);
    const int a = timers->AddEvent(record, 1, 1);
    const int b = timers->AddEvent(record, 1, 1);
    // Events run newest first, so the throwing one comes before this one and must not stop it.
    // Removing a and b shortens the list below the current position, which leaves the oldest event
    // to the next frame, at 1.25.
    timers->AddEvent([&] { timers->CancelEvent(a), timers->CancelEvent(b); }, 1, 1);
    timers->AddEvent([] { throw std::runtime_error("boom"); }, 1, 1);
    Run(3);
    EXPECT_THAT(fired, ElementsAre(1.25f)) << "the pass ends when its place in the list is gone";
    EXPECT_THAT(log.Errors(), ElementsAre("boom"));
    log.Clear();
}

TEST_F(Timers, AFrameVisitsOnlyTheNewestFiveHundred) {
    std::vector<int> order;
    for (int i = 0; i < 600; ++i) timers->AddEvent([&order, i] { order.push_back(i); }, 0, -1);
    Frames(1);
    ASSERT_EQ(order.size(), 500u);
    // The pass runs from the newest event, 599, down to 100; the oldest hundred get no turn in
    // this frame.
    EXPECT_EQ(order.front(), 599);
    EXPECT_EQ(order.back(), 100);
}

class MessageBus : public WorldTest {
protected:
    using Bus = LocalMsgDispatch;

    /// Writes down "<priority>:<type> " for each message.
    struct Listener : ILocalMsgListener {
        explicit Listener(int priority = 0) : priority(priority) { Bus::RegistListener(this); }

        bool HandleLocalMsg(int iMsgType, const std::any&) override {
            heard += std::to_string(priority) + ":" + std::to_string(iMsgType) + " ";
            // An unset delegate answers false, which passes the message on; true stops it.
            return consumes(iMsgType);
        }
        int GetLocalListenerPriority() const override { return priority; }

        int priority;
        Delegate<bool(int)> consumes;
    };

    static inline std::string heard;
};

TEST_F(MessageBus, AsksInAscendingPriorityUntilOneConsumes) {
    Listener five(5), one(1), three(3);
    // A second registration must not make the listener hear a message twice.
    Bus::RegistListener(&one);
    three.consumes = [](int type) { return type == 2; };
    Bus::Pause();
    Bus::SendMsg({}, 1);
    Bus::SendMsg({}, 2);
    EXPECT_EQ(heard, "1:1 3:1 5:1 1:2 3:2 ");
}

TEST_F(MessageBus, ADispatchKeepsItsListenersExceptTheDestroyed) {
    struct Panel : Component, Listener {};
    Listener first(-1), removed(2);
    auto freed = std::make_unique<Listener>(1);
    const Ref<Panel> panel = Make<Panel>();
    std::optional<Listener> added;
    // The first message changes the bus while it is being delivered. The removed listener is still
    // alive and hears it, the destroyed ones are skipped, and the added one has to wait for the
    // second message, when it is the only one left.
    first.consumes = [&](int) {
        Bus::RemoveListener(&first);
        Bus::RemoveListener(&removed);
        freed.reset();
        DestroyImmediate(panel);
        added.emplace(3);
        return false;
    };
    Bus::SendMsg({}, 1);
    Bus::SendMsg({}, 2);
    EXPECT_EQ(heard, "-1:1 2:1 3:2 ");
}

TEST_F(MessageBus, DelaysCountOnlyAfterInitAndWhileNotPaused) {
    Listener listener;
    Bus::SendMsg({}, 1, 0.5f);
    Frames(4, 0.25f);
    Bus::Init();
    // A second Init must not make time count double, or the single frame of 0.25 below would
    // already use up the delay of 0.5.
    Bus::Init();
    Frames(1, 0.25f);
    Bus::Pause();
    Frames(4, 0.25f);
    EXPECT_EQ(heard, "");
    Bus::Resume();
    Frames(1, 0.25f);
    EXPECT_EQ(heard, "0:1 ");
}

TEST_F(MessageBus, AHandlerMayClearAndRefillTheQueue) {
    Listener listener;
    listener.consumes = [](int type) {
        // Messages 1 and 2 fall due in the same frame. Clearing the queue here must discard 2, and
        // the new message 3 waits for a later frame although its delay is shorter than the frame.
        if (type == 1) Bus::CleanMsg(), Bus::SendMsg({}, 3, 0.1f);
        return true;
    };
    Bus::Init();
    Bus::SendMsg({}, 1, 0.1f);
    Bus::SendMsg({}, 2, 0.1f);
    Frames(1, 1);
    EXPECT_EQ(heard, "0:1 ");
    Frames(3, 1);
    EXPECT_EQ(heard, "0:1 0:3 ");
}

}  // namespace
}  // namespace vokri::test
