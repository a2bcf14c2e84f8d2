#pragma once
// Literal, case-sensitive replacement of every occurrence of a text. Pure
// function, any thread; the result is built in one pass over the text, so a
// replacement that contains the search text is not searched again.
#include <string>
#include <string_view>

// text unchanged when search is empty.
std::wstring ReplaceLiteral(std::wstring_view text, std::wstring_view search,
                            std::wstring_view replacement);
