#pragma once
// The engine file's dates ("csCheckDate", "csUpdateDate"): always day, month
// and year as "%d/%m/%Y", whatever the user's locale, so a date written on
// one machine reads the same on another. Pure functions; any thread.
#include <optional>
#include <string>

struct ENGINE_DATE
{
    int day = 1;
    int month = 1; // 1-12
    int year = 1970;

    bool operator==(const ENGINE_DATE&) const = default;
};

// "5/4/2010" or "05/04/2010" is 5 April 2010; anything else, or a day the
// month does not have, is no date.
std::optional<ENGINE_DATE> ParseEngineDate(const std::wstring& text);
// "05/04/2010".
std::wstring FormatEngineDate(const ENGINE_DATE& date);
// Today in local time.
ENGINE_DATE TodayEngineDate();
