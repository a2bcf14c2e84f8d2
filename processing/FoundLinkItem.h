#pragma once
// The queue item made from a link found on a page. Pure function of its
// inputs and the pseudo-URL and search-engine tables; any thread.
#include "engine/ZK_JOB.h"

#include <string_view>

// Fills item (a fresh ZK_JOB, waiting) for link found on the page of job,
// resolved against baseUrl (the page's URL when empty):
// - control characters dropped from the link first, as browsers drop them;
// - the URL in normal form without its fragment; "search:" and "usageo:"
//   links as written; links longer than 2084 characters refused;
// - depth one below the page, parent the page, the page's domain changes
//   plus one when the link leaves the page's host;
// - a "search://" link becomes a start item (depth 0, no parent) whose
//   referrer is the search engine's request address; a link found on a
//   search result page has depth 1.
// A page can only lead to what it could have led to itself: a "file:" link
// is taken only from a local page, a "search:" link only from a search
// page the program made, a "usageo:" link from no page (people-search
// queries come from the project's start links alone, never from a page in
// the user's name). False when the link is not to be queued.
bool BuildFoundLinkItem(const ZK_JOB& page, std::wstring_view link, std::wstring_view baseUrl,
                        ZK_JOB& item);
