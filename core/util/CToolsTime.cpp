/*
 * Converts between wall-clock times and Unix stamps on a fixed offset of eight hours, and adds a
 * timing log and a random draw. A DateTime is read here as UTC+8 wall time, so the offset comes
 * off on the way to a stamp and goes back on in GetDateTime.
 */
#include <fmt/core.h>

#include <cmath>
#include <random>
#include <stdexcept>

#include "core/util/CTools.h"
#include "platform/base/Log.h"

namespace vokri::CTools {

using namespace engine;

namespace {

constexpr int64_t kEightHours = 8 * 60 * 60 * 1000;

int64_t MillisecondsSinceEpoch(const DateTime& time) {
    return time.ToMilliseconds() - kEightHours;
}

}  // namespace

int GetTimeStamp() {
    return GetTimeStampFromDateTime(Clock::LocalNow());
}

int GetTimeStampFromDateTime(const DateTime& dateTime) {
    // Halves go to the even second in the default rounding mode: 1500 ms gives 2, and so does 2500
    // ms.
    return static_cast<int>(ToInt<int64_t>(std::nearbyint(MillisecondsSinceEpoch(dateTime) / 1000.0)));
}

int64_t GetTimeStampMillis() {
    return MillisecondsSinceEpoch(Clock::LocalNow());
}

DateTime GetDateTime(int iTimeStamp) {
    return DateTime::FromMilliseconds(kEightHours + iTimeStamp * int64_t{1000});
}

// Days change at midnight UTC+8, so stamps 57599 and 57600 fall on different days.
bool IsTheSameDay(int iTimeStamp1, int iTimeStamp2) {
    const DateTime a = GetDateTime(iTimeStamp1);
    const DateTime b = GetDateTime(iTimeStamp2);
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

DateTime GetBeiJingDateTime() {
    return DateTime::FromMilliseconds(Clock::UtcMilliseconds() + kEightHours);
}

int64_t GetTime_Local() {
    return Clock::LocalNow().ToMilliseconds() - DateTime{.year = 1}.ToMilliseconds();
}

void ConsumeTime(std::string_view strFlag) {
    // One mark serves all flags: each call logs the time since the previous call, and the first
    // logs 0.
    static int64_t m_iLastConsumeTime = 0;
    const int64_t now = GetTimeStampMillis();
    if (m_iLastConsumeTime == 0) m_iLastConsumeTime = now;
    Log::Info(fmt::format("ConsumeTime >>> {} time={}", strFlag, now - m_iLastConsumeTime));
    m_iLastConsumeTime = now;
}

int GetRandomValue(int from, int to) {
    // Its own generator: seeding the engine's for a replay must not fix these draws too.
    static std::mt19937 ran(static_cast<uint32_t>(GetTime_Local()));
    if (from > to) throw std::out_of_range(fmt::format("CTools.GetRandomValue: {} is above {}", from, to));
    // The upper bound is excluded, so (1, 4) draws 1, 2 or 3. Equal bounds skip the distribution,
    // whose range would be inverted.
    return from == to ? from : std::uniform_int_distribution(from, to - 1)(ran);
}

}  // namespace vokri::CTools
