#pragma once
// Calls from the parsers and the schemes reader into subsystems of the program
// that are not built yet (the script host, the pseudo-URL registry, the
// search engines, the standard result filters). Each answers as the missing
// object would when it has nothing to add, so a scheme runs end to end
// today; the body becomes the real call when that subsystem exists. Any thread.
#include <string>

// A step's script run on one result. The result reaches the script as data
// (a bound variable standing where the script says "${result}"), never
// pasted into its code. True with the script's output when it ran and
// succeeded. Not built: false (the step's result text becomes empty).
bool RunResultScript(const std::wstring& script, const std::wstring& result, std::wstring& output);

// The pseudo-URL registry's translation of a page URL into the address to
// send as referrer. Not built: the URL unchanged (no handler).
std::wstring TranslateProtocolUrl(const std::wstring& url);

// The search engines' request address for a "search://" page URL. Not
// built: empty.
std::wstring BuildSearchRequestUrl(const std::wstring& url);

// The named result filters registered after every reading of the schemes.
// Not built: nothing.
void RegisterStandardFilters();
