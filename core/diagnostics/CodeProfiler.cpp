/*
 * Measures stretches of code and writes each step to the debug log. `StartWatch` creates the one
 * `Watch` that holds all state of a run, and `StopWatch` discards it; the calls for samples and
 * log times do nothing in between runs. Samples are measured by key from begin to end, while
 * `LogTime` measures from its own previous call.
 */
#include "core/diagnostics/CodeProfiler.h"

#include <fmt/core.h>

#include "core/log/ULog.h"
#include "core/util/CompositeFormat.h"
#include "platform/base/Clock.h"
#include "platform/base/Math.h"
#include "platform/base/OrderedMap.h"
#include "platform/scene/Time.h"

namespace vokri::CodeProfiler {

using namespace engine;

namespace {

constexpr std::string_view k_TitleColorHtmlString = "#3ECC3E";
constexpr std::string_view k_StartColorHtmlString = "#3ECC3E";
constexpr std::string_view k_SampleColorHtmlString = "cyan";
constexpr std::string_view k_LogColorHtmlString = "#3ECC3E";

/// One run of the profiler. A reading is in whole milliseconds since its start.
struct Watch {
    int64_t Reading() const { return ToInt<int64_t>((Clock::MonotonicSeconds() - origin) * 1000); }
    // The engine time at the start only shifts what is shown; durations come from the monotonic
    // clock. A start at 12.5 and a reading of 1500 give 12.5 + 1.5, shown as "14.0000s".
    std::string TimeAt(int64_t reading) const { return FormatValue(m_StartTime + reading / 1000.0f, "N4") + "s"; }

    double origin = Clock::MonotonicSeconds();
    float m_StartTime = Time::UnscaledNow();
    // Zero is the start of the run, so the first `LogTime` measures from there.
    int64_t s_LastLogWatch = 0;
    TextMap<int64_t> s_Watches;  ///< The reading at each sample's begin.
};

std::optional<Watch> m_Stopwatch;

// `name` is only a view, so it must refer to text that outlives the call, such as a literal.
struct Detail {
    std::string_view name;
    std::string value;
};

// Details follow the event as "key: a, beginTime: 14.0000s", with each value in the given colour.
// Comparing addresses finds the first one, which gets no comma.
void Write(std::string_view event, std::string_view color = {}, std::initializer_list<Detail> details = {}) {
    std::string line = fmt::format("CodeProfiler => <color={}>[Native]</color> {}.", k_TitleColorHtmlString, event);
    for (const Detail& detail : details)
        line += fmt::format("{} {}: <color={}>{}</color>", &detail == details.begin() ? "" : ",", detail.name, color,
                            detail.value);
    ULog::Log(ULog::_DEBUG, line);
}

Detail Elapsed(int64_t milliseconds) {
    return {"elapsedTime", fmt::format("{}ms", milliseconds)};
}

}  // namespace

void StartWatch() {
    // Ends a run that is still going, dropping its open samples.
    StopWatch();
    m_Stopwatch = Watch();
    Write("start watch", k_StartColorHtmlString, {{"startTime", m_Stopwatch->TimeAt(0)}});
}

void StopWatch() {
    if (!m_Stopwatch) return;
    m_Stopwatch.reset();
    Write("stop watch");
}

void BeginSample(std::string_view key) {
    if (!m_Stopwatch) return;
    const int64_t now = m_Stopwatch->Reading();
    // A key that is already open keeps its first begin.
    m_Stopwatch->s_Watches.emplace(key, now);
    Write("begin code sample", k_SampleColorHtmlString,
          {{"key", std::string(key)}, {"beginTime", m_Stopwatch->TimeAt(now)}});
}

void EndSample(std::string_view key) {
    if (!m_Stopwatch) return;
    // Taking the entry out lets the key begin again. An end without a begin is ignored. Samples
    // under different keys may overlap.
    const auto sample = m_Stopwatch->s_Watches.extract(std::string(key));
    if (!sample) return;
    const int64_t begin = sample.mapped();
    const int64_t now = m_Stopwatch->Reading();
    Write("end code sample", k_SampleColorHtmlString,
          {{"key", sample.key()},
           {"endTime", m_Stopwatch->TimeAt(now)},
           Elapsed(now - begin),
           {"beginTime", m_Stopwatch->TimeAt(begin)}});
}

void LogTime(std::string_view key) {
    if (!m_Stopwatch) return;
    const int64_t now = m_Stopwatch->Reading();
    // The previous reading is shared by all keys, which are mere labels. Calls at 120 and 300 ms
    // after the start report 120 ms and 180 ms.
    const int64_t previous = std::exchange(m_Stopwatch->s_LastLogWatch, now);
    Write("log code time", k_LogColorHtmlString,
          {{"key", std::string(key)}, {"endTime", m_Stopwatch->TimeAt(now)}, Elapsed(now - previous)});
}

}  // namespace vokri::CodeProfiler
