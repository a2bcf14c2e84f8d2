#pragma once
// Decoding of HTML character references in page text. Called from any thread
// (parsing workers, the GUI); keeps no state besides the entity table, which
// is built once during static initialisation and only read afterwards.
#include <string>
#include <string_view>

// The text with its character references decoded.
// Named references ("&amp;", "&Eacute;") are looked up case-insensitively in
// the program's table of 188 names (HTML 4.01 names folded to lower case, so
// "&Eacute;" gives the small letter; "&nbsp;" gives a plain space).
// Numeric references ("&#233;", "&#xE9;") are decoded unless namedOnly is
// set; 128-159 are read as Windows-1252, as browsers do; 0, surrogates and
// values above U+10FFFF are not decoded.
// A reference runs from "&" to the next "&" or ";" (or the end of the text);
// one that is not decoded is copied as it stands, ";" included. A decoded
// reference consumes its ";".
std::wstring DecodeHtmlEntities(std::wstring_view text, bool namedOnly = false);
