#pragma once
// A calendar date-time counted in 100-nanosecond ticks from 0001-01-01
// 00:00:00, with a marker saying whether the clock reading is local, UTC or
// unspecified. The marker is only a label: arithmetic and the Unix timestamp
// conversions look at the clock reading alone. Plain value, any thread.

#include <cstdint>

namespace Orvel {

enum class DateTimeKind { Unspecified, Utc, Local };

struct DateTime {
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 864'000'000'000;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    std::int64_t Ticks = 0;
    DateTimeKind Kind = DateTimeKind::Unspecified;

    // Out-of-range parts are clamped to the calendar's range.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime UtcNow();
    static DateTime Now();

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    // Clamped to the calendar's range instead of failing.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.Ticks == b.Ticks; }
};

}  // namespace Orvel
