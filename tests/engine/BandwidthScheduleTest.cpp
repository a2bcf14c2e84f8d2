#include "engine/BandwidthSchedule.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

constexpr BandwidthSchedule::Levels kLevels{3000, 2000, 1000};
// The letters that name a level; every other one means unlimited.
const std::map<wchar_t, std::uint32_t> kLegend{
    {L'H', kLevels.high}, {L'M', kLevels.normal}, {L'L', kLevels.low}};

std::uint32_t LevelOf(wchar_t letter)
{
    const auto it = kLegend.find(letter);
    return it == kLegend.end() ? 0 : it->second;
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
