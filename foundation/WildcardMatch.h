#pragma once
// Masks with "*" and "?" as users write them in URL, extension and page
// lists. Pure functions, any thread.
#include <string_view>

// The wildcard characters; a mask holding neither is a plain text.
inline constexpr std::wstring_view kWildcardCharacters = L"*?";

// True when the whole text matches the mask. A plain mask must equal the text
// exactly (case counts); a mask with wildcards is matched ignoring case, "?"
// standing for one character and "*" for any run, the empty one included.
// A mask tried on many texts: WildcardMask, WildcardMaskList.
bool WildcardMatch(std::wstring_view text, std::wstring_view mask);
// The same for C strings; false when either is null.
bool WildcardMatch(const wchar_t* text, const wchar_t* mask);
