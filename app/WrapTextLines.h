#pragma once
// Breaks a text into the lines that fit a width: at line breaks ("\r\n",
// "\n" or "\r") and between words; a word wider than the whole width is cut
// where it no longer fits, so nothing runs past the edge. An empty text or
// paragraph gives one empty line. measure answers a line's width in the
// caller's units. Any thread.
#include <functional>
#include <string>
#include <vector>

std::vector<std::wstring> WrapTextLines(const std::wstring& text, int width,
                                        const std::function<int(const std::wstring&)>& measure);
