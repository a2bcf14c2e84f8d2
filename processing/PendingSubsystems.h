#pragma once
// Calls from the parsers and the schemes reader into other subsystems: the
// pseudo-URL registry and the search engines. Any thread.
#include <string>

// The pseudo-URL registry's translation of a page URL into the address to
// send as referrer.
std::wstring TranslateProtocolUrl(const std::wstring& url);

// The search engines' request address for a "search://" page URL.
std::wstring BuildSearchRequestUrl(const std::wstring& url);
