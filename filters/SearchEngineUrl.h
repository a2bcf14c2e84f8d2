#pragma once
// Does a URL point into a search engine's own site (its result pages, its
// redirects)? The black list refuses such links while "NoDirectLinksSearch"
// is on.
// Asks theSearchEngines. Any thread.
#include <string_view>

bool IsSearchEngineUrl(std::wstring_view url);
