#pragma once
// One pre-processing rule as the rules page edits it, and its line of
// "SpamTrapSettings": seven TAB-separated columns read and written by
// position, so an empty column stays where it is:
//   name, deleted ("Y"), search text, area, action, enabled ("Y"), user's
//   own rule ("Y"; "N" came from the update server).
// A line short of columns keeps the starting values below for the rest.
#include <string>
#include <string_view>

struct ST_ITEM_SETTINGS
{
    bool enabled = true;
    bool deleted = false;
    bool userRule = false;
    std::wstring name = L"No name";
    int action = 0; // 0 skip, 1 also ignore the site, 2 also block it
    std::wstring searchText;
    int area = 6; // 1 URL, 2 TITLE, 3 META, 4 HEAD, 5 BODY, 6 Document

    static ST_ITEM_SETTINGS FromLine(std::wstring_view line);
    // The line as the page writes it (deleted is always "N").
    std::wstring ToLine() const;
};
