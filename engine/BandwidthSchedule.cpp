/*
 * Maps each hour of the week to a byte limit, taken from a string with one letter per hour: "H",
 * "M" and "L" pick the high, normal and low levels, and any other letter means no limit. Now gives
 * the local weekday, counted from Monday, and the hour, for LimitAt.
 */
#include "engine/BandwidthSchedule.h"

#include <time.h>

namespace {

std::uint32_t LevelOf(wchar_t letter, const BandwidthSchedule::Levels& levels)
{
    switch (letter) {
    case L'H':
        return levels.high;
    case L'M':
        return levels.normal;
    case L'L':
        return levels.low;
    default:
        return 0;
    }
}

} // namespace

BandwidthSchedule::BandwidthSchedule(std::wstring_view letters, const Levels& levels)
{
    // A string of the wrong length is ignored, and the limits keep their initial values.
    if (letters.size() != m_limits.size())
        return;
    for (std::size_t i = 0; i < m_limits.size(); ++i)
        m_limits[i] = LevelOf(letters[i], levels);
}

std::uint32_t BandwidthSchedule::LimitAt(int day, int hour) const
{
    if (day < 0 || day >= kDays || hour < 0 || hour >= kHours)
        return 0;
    return m_limits[static_cast<std::size_t>(day * kHours + hour)];
}

// Shifts the week so that Monday is 0: tm_wday 1 gives 0, and Sunday (0) gives 6.
int BandwidthSchedule::WeekdayOf(const std::tm& local)
{
    // tm_wday counts from Sunday = 0.
    return (local.tm_wday + 6) % 7;
}

BandwidthSchedule::WeekHour BandwidthSchedule::Now()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the local time cannot be read, a default-built WeekHour is returned.
    if (!::localtime_r(&now, &local))
        return {};
    return {WeekdayOf(local), local.tm_hour};
}
