#pragma once
// Does a URL point into a search engine's own site (its result pages, its
// redirects)? The black list refuses such links while "NoDirectLinksSearch"
// is on.
//
// Seam: the search-engine list is not built yet, so no URL belongs to a
// search engine. The list's own test replaces this answer when it comes.
// Any thread.
#include <string_view>

bool IsSearchEngineUrl(std::wstring_view url);
