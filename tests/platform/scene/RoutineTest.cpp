/*
 * Checks when coroutines and delayed calls owned by a component resume, and what ends them. The
 * helpers note a text with the number of the current frame, so "real@3" means that the wait ended
 * in frame 3. Tests start routines on one runner, step the world and compare the trace.
 */
#include "tests/support/WorldTest.h"

namespace vokri::engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Runner : Component {};

// Awaited through a shared pointer; a type needs no more than IsDone for that.
struct Job {
    bool done = false;
    bool IsDone() const { return done; }
};

class Routines : public test::WorldTest {
protected:
    void Note(const std::string& what) { trace.push_back(what + "@" + std::to_string(Time::FrameCount())); }

    Routine After(Wait wait, std::string what) {
        co_await wait;
        Note(what);
    }

    Routine Failing() {
        co_await NextFrame();
        throw std::runtime_error("broken");
    }

    // The coroutine owns its copy of the token, so a use count of 1 shows that its frame has been
    // freed.
    Routine Holding([[maybe_unused]] std::shared_ptr<int> token) {
        for (;;) co_await After(NextFrame(), "tick");
    }

    Ref<Runner> runner = Make<Runner>();
    std::vector<std::string> trace;
};

TEST_F(Routines, EachWaitEndsInItsOwnFrame) {
    // At half speed 0.3 scaled seconds take six frames of 0.1, while 0.3 real seconds take three.
    // A condition that already holds does not wait at all.
    Time::SetScale(0.5f);
    runner->StartRoutine(After(Seconds(0.3f), "scaled"));
    runner->StartRoutine(After(RealSeconds(0.3f), "real"));
    runner->StartRoutine(After(EndOfFrame(), "end"));
    runner->StartRoutine(After(NextFrame(), "next"));
    runner->StartRoutine(After(Until([] { return Time::FrameCount() == 4; }), "until"));
    runner->StartRoutine(After(Until([] { return true; }), "already"));
    Frames(8, 0.1f);
    EXPECT_THAT(trace, ElementsAre("already@0", "next@1", "end@1", "real@3", "until@4", "scaled@6"));
}

TEST_F(Routines, WaitForNestedRoutinesHandlesAndJobs) {
    const auto job = std::make_shared<Job>();
    // The coroutine reaches its captures through this lambda object, so the lambda must outlive it
    // and cannot be a temporary.
    const auto script = [&]() -> Routine {
        co_await After(NextFrame(), "nested");
        co_await runner->StartRoutine(After(NextFrame(), "sibling"));
        co_await job;
        Note("job");
        try {
            co_await Failing();
        } catch (const std::runtime_error&) {
            Note("caught");
        }
        co_await Failing();
        Note("unreached");
    };
    const RoutineHandle handle = runner->StartRoutine(script());
    Frames(4);
    // Set after frame 4, so it is noticed in frame 5. The first failure is caught in frame 6; the
    // second ends the routine and is logged.
    job->done = true;
    Frames(4);

    EXPECT_THAT(trace, ElementsAre("nested@1", "sibling@2", "job@5", "caught@6"));
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(job.use_count(), 1);
    EXPECT_THAT(log.Exceptions(), ElementsAre(HasSubstr("broken")));
    log.Clear();
}

TEST_F(Routines, SurviveDisablingButEndWithDeactivation) {
    const auto token = std::make_shared<int>();
    const RoutineHandle handle = runner->StartRoutine(Holding(token));
    runner->SetEnabled(false);
    Frames(1);
    runner->Object()->SetActive(false);
    EXPECT_EQ(token.use_count(), 1);
    // An inactive object starts no routine and returns an empty handle.
    EXPECT_FALSE(runner->StartRoutine(Holding(token)));

    runner->Object()->SetActive(true);
    Frames(1);
    handle.Stop();
    EXPECT_THAT(trace, ElementsAre("tick@1"));
}

TEST_F(Routines, OneThatDestroysItsOwnerRunsOnToItsNextWait) {
    const auto script = [&]() -> Routine {
        co_await NextFrame();
        DestroyImmediate(runner->Object());
        // Destroying the owner does not cut off the running code; the routine ends at this wait.
        co_await After(NextFrame(), "unreached");
    };
    const RoutineHandle handle = runner->StartRoutine(script());
    Frames(3);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_THAT(trace, ElementsAre());
}

TEST_F(Routines, DelayedCallsFireWhileInactiveUntilCancelledOrDestroyed) {
    runner->Object()->SetActive(false);
    runner->CallLater("once", 0, [&] {
        Note("once");
        // Set from inside a call, a delay of 0 means the next frame, not the same one.
        runner->CallLater("again", 0, [&] { Note("again"); });
    });
    // First after 0.3 seconds, then every 0.2: frames 3 and 5. Frame 7 would be next, but the
    // runner is destroyed by then.
    runner->CallRepeating("beat", 0.3f, 0.2f, [&] { Note("beat"); });
    runner->CallLater("cancelled", 0.1f, [&] { Note("cancelled"); });
    runner->CancelCalls("cancelled");
    Frames(5, 0.1f);
    EXPECT_FALSE(runner->IsCallPending("once"));
    EXPECT_TRUE(runner->IsCallPending("beat"));

    DestroyImmediate(runner);
    Frames(5, 0.1f);
    EXPECT_THAT(trace, ElementsAre("once@1", "again@2", "beat@3", "beat@5"));
}

}  // namespace
}  // namespace vokri::engine
