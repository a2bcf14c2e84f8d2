/*
 * Matches one text against one mask; a mask without wildcards is compared directly, skipping the
 * split and the lowering.
 */
#include "foundation/WildcardMatch.h"

#include "foundation/WildcardMask.h"

#include <string>

bool WildcardMatch(std::wstring_view text, std::wstring_view mask)
{
    if (mask.find_first_of(kWildcardCharacters) == std::wstring_view::npos)
        return text == mask;
    return WildcardMask(mask).Matches(text, WildcardMask::Lower(text));
}

bool WildcardMatch(const wchar_t* text, const wchar_t* mask)
{
    // Null on either side never matches.
    if (!text || !mask)
        return false;
    return WildcardMatch(std::wstring_view(text), std::wstring_view(mask));
}
