/*
 * Converts a placement to and from five space-separated integers. The classic locale is used on
 * both sides, so no digit grouping or local digits get in.
 */
#include "app/WindowPlacement.h"

#include <locale>
#include <sstream>

std::wstring FormatWindowPlacement(const WINDOW_PLACEMENT& placement)
{
    std::wostringstream out;
    out.imbue(std::locale::classic());
    out << placement.left << L' ' << placement.top << L' ' << placement.width << L' '
        << placement.height << L' ' << (placement.maximized ? 1 : 0);
    return out.str();
}

std::optional<WINDOW_PLACEMENT> ParseWindowPlacement(const std::wstring& text)
{
    std::wistringstream in(text);
    in.imbue(std::locale::classic());
    WINDOW_PLACEMENT placement;
    int maximized = 0;
    in >> placement.left >> placement.top >> placement.width >> placement.height >> maximized;
    // Fewer than five numbers, or anything but whitespace after them, rejects the text.
    if (in.fail() || !(in >> std::ws).eof())
        return std::nullopt;
    if (placement.width <= 0 || placement.height <= 0 || (maximized != 0 && maximized != 1))
        return std::nullopt;
    placement.maximized = maximized == 1;
    return placement;
}
