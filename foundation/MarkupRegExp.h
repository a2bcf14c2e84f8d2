#pragma once
// Running the fixed regular expressions that clean page markup, confined to
// the part of the page where they can match. The expressions scan from every
// "<" to the next ">"; where a page ends in a long run with no ">" at all (a
// truncated page, a text file with many "<"), each "<" there would scan to
// the end, and a 10 MB page would take hours. The region below ends at the
// last ">", where the last possible match ends, so the results are those of
// the whole text while the work stays linear in the page size. Expressions
// whose starts scan further than the next ">" have scanners of their own.
// Free functions without state, called from any thread.
#include <string>
#include <string_view>

// Just past the last ">" of the text; 0 when there is none. Expressions whose
// every match ends at a ">" cannot match after it.
std::size_t EndOfLastTag(std::wstring_view text);
std::size_t EndOfLastTag(std::string_view bytes);

// Every match of literal in the first `end` characters of text replaced by
// format; the rest is kept as it is. False, and text left as it was, when the
// expression is faulty or the library gives up on it.
bool ReplaceInPlace(std::wstring& text, std::wstring_view literal, std::wstring_view format,
                    std::size_t end = std::wstring::npos);
// ReplaceInPlace up to EndOfLastTag, for expressions whose matches end at ">".
bool ReplaceInTags(std::wstring& text, std::wstring_view literal, std::wstring_view format);
