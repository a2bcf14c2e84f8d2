#pragma once
// Reading the program's regular-expression literals: "/pattern/flags", or a
// bare pattern when the text does not begin with a slash. Pure functions,
// callable from any thread.
#include <string>
#include <string_view>

// What a literal's flag letters choose. Without letters, ^ and $ match only
// at the ends of the text and the dot matches no line break.
struct RegExpFlags
{
    bool ignoreCase = false; // i
    bool multiLine = false;  // m: ^ and $ also match at line breaks
    bool dotAll = false;     // s: the dot also matches line breaks
    bool fullFormat = false; // x: replacement formats with conditionals
    bool split = false;      // -: a scan returns the text between matches
};

// Splits literal into its pattern and flags. The pattern ends at the last
// slash, so earlier slashes belong to it. False (outputs untouched) for an
// empty text, an unknown flag character, a missing closing slash or an empty
// pattern. The narrow form reads byte strings, the wide form text.
bool ParseRegExpString(std::string_view literal, std::string& pattern, RegExpFlags& flags);
bool ParseRegExpString(std::wstring_view literal, std::wstring& pattern, RegExpFlags& flags);
