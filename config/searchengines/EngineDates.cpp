/*
 * Reads, writes and produces the engine file's day/month/year dates. A parsed text must hold only
 * digits and slashes, and it must name a real calendar day.
 */
#include "config/searchengines/EngineDates.h"

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <ctime>

std::optional<ENGINE_DATE> ParseEngineDate(const std::wstring& text)
{
    ENGINE_DATE date;
    wchar_t rest = 0;
    // The trailing %lc catches any character after the year, so a match count of exactly 3 means
    // the text ended with the year.
    if (std::swscanf(text.c_str(), L"%2d/%2d/%4d%lc", &date.day, &date.month, &date.year,
                     &rest) != 3 ||
        text.find_first_not_of(L"0123456789/") != std::wstring::npos)
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year(date.year),
                                          std::chrono::month(static_cast<unsigned>(date.month)),
                                          std::chrono::day(static_cast<unsigned>(date.day))};
    // year_month_day rejects days the month lacks, such as 31/04, or 29/02 outside a leap year;
    // years below 1000 are refused too.
    if (!ymd.ok() || date.year < 1000)
        return std::nullopt;
    return date;
}

std::wstring FormatEngineDate(const ENGINE_DATE& date)
{
    wchar_t text[16];
    std::swprintf(text, 16, L"%02d/%02d/%04d", date.day, date.month, date.year);
    return text;
}

ENGINE_DATE TodayEngineDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the reentrant POSIX form; tm_mon counts from 0 and tm_year from 1900, hence
    // the two corrections.
    localtime_r(&now, &local);
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}
