/*
 * Reads the leading signed integer of a settings text, saturating at the int range, and trims a
 * chosen set of characters from both ends of a text.
 */
#include "config/SettingsPageText.h"

#include <climits>

int ReadLeadingInt(std::wstring_view text)
{
    std::size_t pos = text.find_first_not_of(L" \t\r\n");
    if (pos == std::wstring_view::npos)
        return 0;
    bool negative = false;
    if (text[pos] == L'-' || text[pos] == L'+')
        negative = text[pos++] == L'-';
    long long value = 0;
    for (; pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9'; ++pos) {
        value = value * 10 + (text[pos] - L'0');
        // Capping at INT_MAX + 1 rather than INT_MAX lets "-2147483648" negate to INT_MIN exactly,
        // while "99999999999" stays at the cap and comes back as INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1; // clamped, the rest only keeps it there
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

std::wstring TrimChars(std::wstring_view text, std::wstring_view set)
{
    const std::size_t first = text.find_first_not_of(set);
    if (first == std::wstring_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(set);
    return std::wstring(text.substr(first, last - first + 1));
}
