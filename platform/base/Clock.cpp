#include "platform/base/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <limits>

namespace vokri::engine {
namespace {

namespace chrono = std::chrono;

constexpr int64_t kNotSet = std::numeric_limits<int64_t>::min();
std::atomic<int64_t> g_heldTime = kNotSet;
std::atomic<int64_t> g_fixedOffset = kNotSet;

chrono::year_month_day DateOf(const DateTime& time) {
    return chrono::year(time.year) / time.month / time.day;
}

}  // namespace

DateTime DateTime::FromMilliseconds(int64_t sinceEpoch) {
    const chrono::sys_time<chrono::milliseconds> moment{chrono::milliseconds(sinceEpoch)};
    const chrono::sys_days midnight = chrono::floor<chrono::days>(moment);
    const chrono::year_month_day date(midnight);
    const chrono::hh_mm_ss time(moment - midnight);
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count()),
            static_cast<int>(time.subseconds().count())};
}

int64_t DateTime::ToMilliseconds() const {
    const auto moment = chrono::sys_days(DateOf(*this)) + chrono::hours(hour) + chrono::minutes(minute) +
                        chrono::seconds(second) + chrono::milliseconds(millisecond);
    return moment.time_since_epoch().count();
}

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && FromMilliseconds(ToMilliseconds()) == *this;
}

namespace Clock {

int64_t UtcMilliseconds() {
    if (const int64_t held = g_heldTime; held != kNotSet) return held;
    return chrono::floor<chrono::milliseconds>(chrono::system_clock::now()).time_since_epoch().count();
}

DateTime LocalNow() {
    const int64_t now = UtcMilliseconds();
    return DateTime::FromMilliseconds(now + UtcOffsetSeconds(now) * int64_t{1000});
}

int UtcOffsetSeconds(int64_t utcMilliseconds) {
    if (const int64_t fixed = g_fixedOffset; fixed != kNotSet) return static_cast<int>(fixed);
    const std::time_t moment = utcMilliseconds / 1000;
    std::tm local{};
    return localtime_r(&moment, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
}

void Set(std::optional<int64_t> utcMilliseconds) {
    g_heldTime = utcMilliseconds.value_or(kNotSet);
}

void SetUtcOffset(std::optional<int> seconds) {
    g_fixedOffset = seconds ? *seconds : kNotSet;
}

double MonotonicSeconds() {
    return chrono::duration<double>(chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace Clock
}  // namespace vokri::engine
