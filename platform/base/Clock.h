#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vokri::engine {

/// What a calendar and a clock show, in no particular time zone.
struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;

    /// The reading that lies so long after 1970-01-01 00:00.
    static DateTime FromMilliseconds(int64_t sinceEpoch);
    int64_t ToMilliseconds() const;

    /// Whether the calendar has this day (in the years 1 to 9999) and the clock this time.
    bool IsValid() const;

    bool operator==(const DateTime&) const = default;
};

/// The wall clock. Any thread may read it. Frame time is not here: the world keeps it.
namespace Clock {

/// Since 1970-01-01 00:00 UTC.
int64_t UtcMilliseconds();
DateTime LocalNow();

/// How far local time is ahead of UTC at the given moment.
int UtcOffsetSeconds(int64_t utcMilliseconds);

/// Holds the clock at one moment; nothing lets it follow the system again.
void Set(std::optional<int64_t> utcMilliseconds);
/// Fixes the time zone; nothing gives the system's again.
void SetUtcOffset(std::optional<int> seconds);

/// Seconds from an arbitrary start, for measuring. It never goes back and cannot be set.
double MonotonicSeconds();

}  // namespace Clock
}  // namespace vokri::engine
