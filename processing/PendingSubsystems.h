#pragma once
// Calls from the parsers and the schemes reader into other subsystems: the
// pseudo-URL registry and the search engines, and the one not built yet (the
// script host), which answers as the missing object would when it has
// nothing to add, so a scheme runs end to end today; the body becomes the
// real call when that subsystem exists. Any thread.
#include <string>

// A step's script run on one result. The result reaches the script as data
// (a bound variable standing where the script says "${result}"), never
// pasted into its code. True with the script's output when it ran and
// succeeded. Not built: false (the step's result text becomes empty).
bool RunResultScript(const std::wstring& script, const std::wstring& result, std::wstring& output);

// The pseudo-URL registry's translation of a page URL into the address to
// send as referrer.
std::wstring TranslateProtocolUrl(const std::wstring& url);

// The search engines' request address for a "search://" page URL.
std::wstring BuildSearchRequestUrl(const std::wstring& url);
