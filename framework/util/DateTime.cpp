/*
 * Converts between tick counts and calendar parts and does clamped date arithmetic. FromParts,
 * UtcNow and Now build their values as offsets from the Unix epoch, and the year, month and day
 * getters go back through the same epoch. Results are held between 0 and MaxTicks, so the getters
 * see a real date for values made here. The time zone enters in Now alone.
 */
#include "framework/util/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace Orvel {
namespace {

std::int64_t Clamp(std::int64_t ticks) { return std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks); }

std::chrono::year_month_day DateOf(std::int64_t ticks)
{
    // Whole days since 0001-01-01 less the 719162 days up to 1970-01-01 give the day count that
    // sys_days uses; dates before 1970 come out negative.
    const auto days = std::chrono::sys_days{} +
                      std::chrono::days{ticks / DateTime::TicksPerDay - DateTime::UnixEpochTicks / DateTime::TicksPerDay};
    return std::chrono::year_month_day{days};
}

std::int64_t TimeOfDay(std::int64_t ticks) { return ticks % DateTime::TicksPerDay; }

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond,
                             DateTimeKind kind)
{
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                          std::chrono::day{static_cast<unsigned>(std::clamp(day, 1, 31))}};
    const auto lastDay = static_cast<unsigned>(
        std::chrono::year_month_day_last{ymd.year(), std::chrono::month_day_last{ymd.month()}}.day());
    // The day is cut to the month's real length, so 31 February 2023 becomes 28 February.
    const std::chrono::year_month_day valid{ymd.year(), ymd.month(),
                                            std::chrono::day{std::min(static_cast<unsigned>(ymd.day()), lastDay)}};
    const std::int64_t days = std::chrono::sys_days{valid}.time_since_epoch().count();
    std::int64_t ticks = UnixEpochTicks + days * TicksPerDay;
    // Hour, minute and second carry over instead of being clamped one by one: hour 25 lands on
    // 01:00 of the next day.
    ticks += (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * TicksPerSecond;
    ticks += static_cast<std::int64_t>(millisecond) * TicksPerMillisecond;
    return DateTime{Clamp(ticks), kind};
}

DateTime DateTime::UtcNow()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return DateTime{Clamp(UnixEpochTicks + ticks), DateTimeKind::Utc};
}

DateTime DateTime::Now()
{
    DateTime utc = UtcNow();
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // The second clock reading supplies just the zone's offset in seconds, daylight saving
    // included; the time itself comes from UtcNow.
    utc.Ticks = Clamp(utc.Ticks + static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond);
    utc.Kind = DateTimeKind::Local;
    return utc;
}

int DateTime::Year() const { return static_cast<int>(DateOf(Ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(DateOf(Ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(DateOf(Ticks).day())); }
int DateTime::Hour() const { return static_cast<int>(TimeOfDay(Ticks) / (3600 * TicksPerSecond)); }
// The division gives minutes since midnight and the remainder drops full hours: 13:45 is 825
// minutes, and 825 % 60 is 45.
int DateTime::Minute() const { return static_cast<int>(TimeOfDay(Ticks) / (60 * TicksPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(TimeOfDay(Ticks) / TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(TimeOfDay(Ticks) / TicksPerMillisecond % 1000); }

DateTime DateTime::AddTicks(std::int64_t ticks) const
{
    // Compared by subtraction, since adding first could overflow 64 bits before the range was
    // checked.
    if (ticks > 0 && Ticks > MaxTicks - ticks) {
        return DateTime{MaxTicks, Kind};
    }
    if (ticks < 0 && Ticks < -ticks) {
        return DateTime{0, Kind};
    }
    return DateTime{Ticks + ticks, Kind};
}

DateTime DateTime::AddSeconds(double seconds) const
{
    // Whole milliseconds, rounded half away from zero, like the clock the
    // saved times were made with.
    const double ms = std::round(seconds * 1000.0);
    if (!(ms > -1e15 && ms < 1e15)) {
        return DateTime{ms > 0 ? MaxTicks : 0, Kind};
    }
    return AddTicks(static_cast<std::int64_t>(ms) * TicksPerMillisecond);
}

}  // namespace Orvel
