#pragma once
// Escaping of a field text for the tab-delimited text exports, so that one
// row stays one line and the columns stay apart: a double quote becomes \",
// CR is dropped, LF becomes \n, TAB becomes four blanks; everything else,
// backslashes included, is kept. Free function; any thread.
#include <string>

void EscapeText(std::wstring& text);
