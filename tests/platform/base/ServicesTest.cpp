/*
 * Checks the engine's shared services: events, the log, the thread pool, the clock, random
 * numbers, settings, the ordered map and call stacks. Many are reached through static calls and
 * keep their state for the whole process, so the cases set the seed, the clock or the settings
 * before they read them. Where work ends on another thread, a case joins that thread or polls for
 * its log line; the one that ends the process runs in a child process.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <atomic>
#include <latch>
#include <set>

#include "platform/base/CallStack.h"
#include "platform/base/Clock.h"
#include "platform/base/Errors.h"
#include "platform/base/OrderedMap.h"
#include "platform/base/Random.h"
#include "platform/base/Settings.h"
#include "platform/base/ThreadPool.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitUntil.h"

namespace vokri::test {

// Stands outside the unnamed namespace so that its scope reads as the plain name the last case
// expects. Here needs a frame of its own, hence noinline, as frame 0 is the function that asks for
// the stack. The pairs put commas, brackets and :: into the symbol, which must not upset the split
// into scope and function.
template <class T>
struct StackProbe {
    [[gnu::noinline]] static engine::StackFrame Here(const std::pair<int, T>&) {
        return engine::CaptureCallStack().at(0);
    }
};

namespace {

using namespace engine;
using namespace testing;

TEST(Events, ARaiseSkipsRemovedListenersAndLeavesNewOnesForTheNext) {
    Event<> event;
    std::string calls;
    ListenerToken first, second;
    // Removes itself first and still runs on to add its letter. The raise in progress skips b and
    // leaves d for the next one, so the raises give "ac" and then "cd".
    first = event.Add([&] {
        event.Remove(first);
        event.Remove(second);
        event.Add([&] { calls += 'd'; });
        calls += 'a';
    });
    second = event.Add([&] { calls += 'b'; });
    event.Add([&] { calls += 'c'; });

    event();
    EXPECT_EQ(calls, "ac");
    event();
    EXPECT_EQ(calls, "accd");
}

TEST(Events, MayBeDestroyedByTheirOwnListener) {
    std::string calls;
    auto event = std::make_unique<Event<>>();
    // Reads its capture after destroying the event, so the raise has to keep the listener alive
    // until it returns; b is then called although the event is gone. The delegate below does the
    // same, and being empty by its second call it returns 0.
    event->Add([&, held = std::string(40, 'a')] {
        event.reset();
        calls += held.back();
    });
    event->Add([&] { calls += 'b'; });
    (*event)();

    Delegate<int()> delegate;
    delegate = [&, held = std::string(40, 'c')] {
        delegate = nullptr;
        calls += held.back();
        return 1;
    };
    EXPECT_EQ(delegate(), 1);
    EXPECT_EQ(delegate(), 0);
    EXPECT_EQ(calls, "abc");
}

TEST(EngineLog, SubscribersHearTheirScopeAndMayWriteThemselves) {
    LogCapture everywhere;
    std::vector<std::string> here;
    // Hears only the thread that subscribed, so "worker" is missing from its list. What it writes
    // itself reaches no subscriber: "echo" is in neither list, and the call does not recurse.
    const ListenerToken token = Log::Subscribe([&](LogKind, std::string_view text) {
        here.emplace_back(text);
        Log::Info("echo");
    });
    std::thread([] { Log::Info("worker"); }).join();
    Log::Info("main");
    Log::Unsubscribe(token);
    Log::Info("later");

    EXPECT_THAT(here, ElementsAre("main"));
    EXPECT_THAT(everywhere.Lines(), ElementsAre("worker", "main", "later"));
}

TEST(EngineLog, PrintsWithoutColourMarkupInOnePassOverTheLine) {
    // Markup that never closes leaves every character; a pass per character would print this only after hours.
    const std::string unclosed = [] {
        std::string text;
        for (int i = 0; i < (1 << 20); ++i) text += "<color=";
        return text;
    }();
    // Only a tag that closes counts as markup. A lone > is text, which is why the third case keeps
    // its last one.
    const std::pair<std::string, std::string> cases[] = {
        {"<color=#ff0000>red</color> and a > b", "red and a > b"},
        {"a <color=x", "a <color=x"},
        {"<color=a><color=b>c</color>d>", "cd>"},
        {unclosed, unclosed},
    };
    for (const auto& [text, printed] : cases) {
        testing::internal::CaptureStderr();
        Log::Info(text);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] " + printed + "\n") << text.substr(0, 40);
    }
}

TEST(EngineLog, AnExcerptOfOutsideTextIsCutWithAMarkAndNeverInsideACharacter) {
    EXPECT_EQ(Log::Excerpt("short"), "short");
    const std::string within(Log::kExcerptLimit, 'a');
    EXPECT_EQ(Log::Excerpt(within), within);

    // The three-byte character starts on the last byte within the limit, and a cut at the limit
    // would split it. The excerpt stops one byte short instead, hence the + 1 in the count of
    // bytes cut.
    const std::string outside = std::string(Log::kExcerptLimit - 1, 'a') + "\xE4\xB8\xAD" + std::string(10 << 20, 'b');
    EXPECT_EQ(Log::Excerpt(outside), fmt::format("{}... ({} bytes cut)", std::string(Log::kExcerptLimit - 1, 'a'),
                                                 outside.size() - within.size() + 1));
}

TEST(Threads, ThePoolGrowsSoThatBlockedJobsStarveNoOther) {
    constexpr int kJobs = 40;
    const auto allRunning = std::make_shared<std::latch>(kJobs);
    const auto finished = std::make_shared<std::atomic<int>>(0);
    LogCapture log;
    for (int i = 0; i < kJobs; ++i)
        ThreadPool::Run([=] {
            // No job passes before all 40 run at once, so a pool with fewer threads would wait
            // here for ever. The counter is atomic, so exactly one job sees 40 and throws, and the
            // pool has to log that exception.
            allRunning->arrive_and_wait();
            if (++*finished == kJobs) throw std::runtime_error("the last job");
        });
    EXPECT_TRUE(WaitUntil([&] { return log.Count("the last job") == 1; }));
    EXPECT_EQ(ThreadPool::ThreadCount(), size_t{kJobs});
}

TEST(Threads, AJobThatNeverEndsDoesNotHoldUpTheExit) {
    const auto exitWhileBusy = [] {
        ThreadPool::Run([] { std::this_thread::sleep_for(std::chrono::hours(1)); });
        std::exit(0);
    };
    EXPECT_EXIT(exitWhileBusy(), ExitedWithCode(0), "");
}

TEST(WallClock, GivesUtcAndLocalCalendarTime) {
    // 23:00 on a leap day in UTC; eight hours on it is 07:00 on 1 March. The clock is set in
    // milliseconds, the offset in seconds.
    Clock::Set(1709247600123);
    Clock::SetUtcOffset(8 * 3600);
    EXPECT_EQ(DateTime::FromMilliseconds(Clock::UtcMilliseconds()), (DateTime{2024, 2, 29, 23, 0, 0, 123}));
    EXPECT_EQ(Clock::LocalNow(), (DateTime{2024, 3, 1, 7, 0, 0, 123}));
    // Times before 1970 round down, so -1 is the last millisecond of 1969.
    EXPECT_EQ(DateTime::FromMilliseconds(-1), (DateTime{1969, 12, 31, 23, 59, 59, 999}));
    for (const DateTime bad : {DateTime{2023, 2, 29}, DateTime{2023, 13, 1}, DateTime{2023, 1, 0}, DateTime{0, 1, 1}})
        EXPECT_FALSE(bad.IsValid()) << bad.year << "-" << bad.month << "-" << bad.day;
}

TEST(Chance, ASeedRepeatsAndIntegerRangesLeaveOutTheirEnd) {
    Random::Seed(7);
    const float first = Random::Value();
    Random::Seed(7);
    EXPECT_EQ(Random::Value(), first);

    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Random::Range(-1, 2));
    EXPECT_THAT(seen, ElementsAre(-1, 0, 1));
    EXPECT_EQ(Random::Range(4, 4), 4);
}

TEST(AppSettings, LoadFromThePackageAndNeverQuoteAValue) {
    const TempFolder package;
    Settings::Load(package.Path());
    // A package without a settings file still loads; it is the demand for a missing setting that
    // fails, and the error names it.
    EXPECT_THAT([] { Settings::Require("salt"); }, ThrowsMessage<ContentError>(HasSubstr("salt")));

    package.Write("settings.json", R"({"salt": "secret", "account": 42})");
    Settings::Load(package.Path());
    EXPECT_EQ(Settings::Require("salt"), "secret");
    EXPECT_EQ(Settings::Get("account"), "42");

    package.Write("settings.json", R"({"salt": "secret)");
    EXPECT_THAT([&] { Settings::Load(package.Path()); }, ThrowsMessage<ContentError>(Not(HasSubstr("secret"))));
}

TEST(AppSettings, TakeTheLimitsOnceAndRefuseOneThatIsNotAPositiveWholeNumber) {
    const TempFolder package;
    const std::string file = package / "settings.json";
    package.Write("settings.json", R"({"salt": "kept", "min_download_rate": 2048, "exchange_timeout_seconds": "1e9"})");
    EXPECT_THAT([&] { Settings::Load(package.Path()); },
                ThrowsMessage<ContentError>(HasSubstr("exchange_timeout_seconds in " + file + " is \"1e9\"")));
    package.Write("settings.json",
                  R"({"salt": "kept", "min_download_rate": 2048, "exchange_timeout_seconds": "99999999"})");
    Settings::Load(package.Path());
    const Settings::Limits limits = Settings::GetLimits();
    EXPECT_EQ(limits.minDownloadRate, 2048);
    // Digits in quotes are taken as a number, and a time above the longest is lowered to it rather
    // than refused. A limit that the file leaves out keeps its default.
    EXPECT_EQ(limits.exchangeTimeoutSeconds, Settings::Limits::kLongestSeconds);
    EXPECT_EQ(limits.maxAppPackageSize, Settings::Limits{}.maxAppPackageSize);

    for (const char* name : {"max_app_package_size", "min_free_space", "min_download_rate", "min_download_rate_seconds",
                             "exchange_timeout_seconds", "max_file_list_size", "max_file_list_entries"}) {
        // Each entry is raw JSON: the ones with inner quotes arrive as text, and the last has too
        // many digits for 64 bits.
        for (const char* bad : {R"("1k")", "0", "-5", "1.5", "true", R"("99999999999999999999")"}) {
            package.Write("settings.json", fmt::format(R"({{"salt": "lost", "{}": {}}})", name, bad));
            EXPECT_THAT([&] { Settings::Load(package.Path()); },
                        ThrowsMessage<ContentError>(AllOf(HasSubstr(fmt::format("{} in {} is", name, file)),
                                                          HasSubstr("not a positive whole number"))))
                << bad;
        }
        EXPECT_THROW(Settings::Set(name, "1k"), ContentError);
    }
    EXPECT_EQ(Settings::Get("salt"), "kept") << "nothing of a refused file is taken";
    EXPECT_EQ(Settings::GetLimits().minDownloadRate, 2048);
    EXPECT_EQ(Settings::Origin("min_download_rate"), "min_download_rate in " + file);
}

TEST(OrderedMaps, KeepInsertionOrderAcrossChanges) {
    OrderedMap<std::string, int> map{{"z", 1}, {"a", 2}, {"m", 3}};
    EXPECT_FALSE(map.Add("a", 9));
    map.Set("a", 5);
    EXPECT_TRUE(map.Remove("z"));
    // Set leaves a key in its place, but a key removed and written again goes to the end.
    map["z"] = 6;
    EXPECT_THAT(map, ElementsAre(Pair("a", 5), Pair("m", 3), Pair("z", 6)));
    EXPECT_THAT(map.Find("m"), Pointee(3));
}

TEST(CallStacks, NameTheCallersFileScopeAndFunction) {
    const StackFrame frame = StackProbe<std::pair<int, char>>::Here({});
    EXPECT_THAT(frame.file, EndsWith("ServicesTest.cpp"));
    EXPECT_EQ(frame.scope, "vokri::test::StackProbe<std::pair<int, char> >");
    EXPECT_EQ(frame.function, "Here");
    EXPECT_GT(frame.line, 0);
}

}  // namespace
}  // namespace vokri::test
