#include "engine/BandwidthSchedule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr BandwidthSchedule::Levels kLevels{3000, 2000, 1000};

std::uint32_t LevelOf(wchar_t letter)
{
    switch (letter) {
    case L'H':
        return kLevels.high;
    case L'M':
        return kLevels.normal;
    case L'L':
        return kLevels.low;
    default:
        return 0;
    }
}

} // namespace

TEST(BandwidthSchedule, PicksTheLevelOfEachHourOfTheWeek)
{
    // Hour 0 on the left. Every day differs, so a shifted day or hour shows.
    const std::wstring week[BandwidthSchedule::kDays] = {
        L"LLLLLLLLHHHHHHHHHHMMMMMU", // Monday
        L"UUUUUUUUUUUUUUUUUUUUUUUH", // Tuesday: the last hour only
        L"HUUUUUUUUUUUUUUUUUUUUUUU", // Wednesday: the first hour only
        L"MMMMMMMMMMMMMMMMMMMMMMMM", // Thursday
        L"hmlHMLhmlHMLhmlHMLhmlHML", // Friday: lower case means unlimited
        L"LxLxLxLxLxLx LxLxLxLxLx?", // Saturday: any other character too
        L"LLLLLLLLLLLLLLLLLLLLLLLM", // Sunday
    };
    std::wstring letters;
    for (const std::wstring& day : week)
        letters += day;
    ASSERT_EQ(letters.size(), 168u);

    const BandwidthSchedule schedule(letters, kLevels);
    for (int day = 0; day < BandwidthSchedule::kDays; ++day) {
        for (int hour = 0; hour < BandwidthSchedule::kHours; ++hour) {
            EXPECT_EQ(schedule.LimitAt(day, hour), LevelOf(week[day][hour]))
                << "day " << day << " hour " << hour;
        }
    }
}

TEST(BandwidthSchedule, ATextOfAnyOtherLengthLeavesTheWeekUnlimited)
{
    for (std::size_t length : {0u, 1u, 167u, 169u, 336u}) {
        const BandwidthSchedule schedule(std::wstring(length, L'H'), kLevels);
        for (int day = 0; day < BandwidthSchedule::kDays; ++day) {
            for (int hour = 0; hour < BandwidthSchedule::kHours; ++hour)
                ASSERT_EQ(schedule.LimitAt(day, hour), 0u) << length << " letters";
        }
    }
}

TEST(BandwidthSchedule, TheWeekRunsFromMondayToSunday)
{
    const struct
    {
        int tmWeekday; // Sunday = 0
        int day;
    } cases[] = {{1, 0}, {2, 1}, {5, 4}, {6, 5}, {0, 6}};
    for (const auto& c : cases) {
        std::tm local{};
        local.tm_wday = c.tmWeekday;
        EXPECT_EQ(BandwidthSchedule::WeekdayOf(local), c.day) << c.tmWeekday;
    }
}
