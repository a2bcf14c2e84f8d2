/*
 * Replaces occurrences left to right, without overlap. With "aaa", search "aa" and replacement
 * "X", the match at 0 moves from to 2, and the result is "Xa".
 */
#include "processing/LiteralReplace.h"

std::wstring ReplaceLiteral(std::wstring_view text, std::wstring_view search,
                            std::wstring_view replacement)
{
    // An empty search would match at every position without moving forward.
    if (search.empty())
        return std::wstring(text);
    std::wstring result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(search); at != std::wstring_view::npos;
         at = text.find(search, from)) {
        result.append(text, from, at - from);
        result.append(replacement);
        from = at + search.size();
    }
    result.append(text, from);
    return result;
}
