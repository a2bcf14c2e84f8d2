#pragma once
// What the engine test bench makes of one finished test download: the texts
// its tabs show (page source, link page), what the log gains, the next
// result page's search URL, and the tested engine's check status, date and
// last error. No window; UI thread (the engine list is read-only here).
#include "filters/ZK_SEARCH_ENGINE.h"
#include "platform/Types.h"

#include <optional>
#include <string>

class CSearchEngines;

// A finished test download, as the bench took it over.
struct TEST_DOWNLOAD
{
    HRESULT result = S_OK;
    std::string bytes;
    std::wstring sentHeaders;
    std::wstring receivedHeaders;
    // The address the page really came from (after redirects).
    std::wstring finalUrl;
};

struct TEST_PAGE
{
    std::wstring logAdded;
    std::wstring pageSource;
    std::wstring resultPage;
    // The "Next link" text when it changes.
    std::optional<std::wstring> nextLink;
    // A first page with a NEXT link: its next page is due.
    bool nextDue = false;
    // Results were read: the "Result" tab is chosen.
    bool showResult = false;
};

// searchUrl is the tested "search://" URL, nextPage whether it was a next
// page. engine (null when it has left the list) gets its status bits, check
// date and last error.
TEST_PAGE ReadTestPage(const CSearchEngines& list, const std::wstring& searchUrl, bool nextPage,
                       const TEST_DOWNLOAD& download, ZK_SEARCH_ENGINE* engine);

// Line ends of a text shown in the bench: "\r\n" everywhere.
std::wstring WithCrLf(std::wstring text);
