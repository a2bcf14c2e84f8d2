#pragma once
// The week schedule of the bandwidth limit: one limit in bytes per period for
// each hour of the week, Monday hour 0 to Sunday hour 23 (0 = unlimited).
// Built from the 168 letters of "SchedulerItems": 'H' high, 'M' normal,
// 'L' low, anything else (lower case included) unlimited; a text of any other
// length leaves the whole week unlimited.
//
// A plain value: the owner guards it.
#include <array>
#include <cstdint>
#include <ctime>
#include <string_view>

class BandwidthSchedule
{
public:
    static constexpr int kDays = 7;
    static constexpr int kHours = 24;

    // The speed levels in bytes per period.
    struct Levels
    {
        std::uint32_t high = 0;
        std::uint32_t normal = 0;
        std::uint32_t low = 0;
    };

    // Every hour unlimited.
    BandwidthSchedule() = default;
    BandwidthSchedule(std::wstring_view letters, const Levels& levels);

    // The limit of that weekday (0 Monday .. 6 Sunday) and hour; 0 outside.
    std::uint32_t LimitAt(int day, int hour) const;

    // The weekday of a broken-down local time counted from Monday = 0.
    static int WeekdayOf(const std::tm& local);

    // Now, in local time: weekday from Monday = 0, and hour.
    struct WeekHour
    {
        int day = 0;
        int hour = 0;
    };
    static WeekHour Now();

private:
    std::array<std::uint32_t, kDays * kHours> m_limits{};
};
