#pragma once
// Makes a page's text safe to show in a window: it runs no script and
// follows no refresh. Free function without state, called from any thread.
#include <string>

// In place: style, script and applet elements become comments, link elements
// are renamed, "javascript:" URLs and meta refreshes are disarmed, and so is
// every event-handler attribute ("onload", "onerror", "onclick"...) of a tag.
void NeutralisePage(std::wstring& text);
