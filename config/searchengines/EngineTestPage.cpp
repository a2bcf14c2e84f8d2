/*
 * Turns a finished test download into the texts and flags the bench shows, and updates the tested
 * engine's copy. ReadTestPage uses ReadFailure for a failed result and ReadPage otherwise, then
 * stamps the check date. ReadPage logs the headers, decodes the page, builds the link page and
 * looks in it for a NEXT link.
 */
#include "config/searchengines/EngineTestPage.h"

#include "config/searchengines/EngineDates.h"
#include "engine/DownloadErrors.h"
#include "filters/CSearchEngines.h"
#include "foundation/CRegExpHelper.h"
#include "foundation/FormatStringText.h"
#include "foundation/HtmlEntities.h"
#include "foundation/PageText.h"

#include <vector>

namespace {

// Group 1 is the search: address in the href of the link whose text is NEXT.
constexpr const wchar_t* kNextLink = L"/href=\"(search:[^\"]+)\">NEXT</i";

void ReadFailure(const TEST_DOWNLOAD& download, TEST_PAGE& page, ZK_SEARCH_ENGINE* engine)
{
    // The error text also becomes the page source so the Original tabs show it, and the engine's
    // status is replaced with host-not-found.
    page.resultPage = L"Error: can't preprocess document";
    page.pageSource = FormatDownloadError(download.result);
    page.logAdded += L"\r\nDownload error: " + page.pageSource + L"\r\n";
    if (engine) {
        engine->uiCheckStatus = ZK_SEARCH_ENGINE::CHECK_HOST_NOT_FOUND;
        engine->LastError = page.pageSource;
    }
}

void ReadPage(const CSearchEngines& list, const std::wstring& searchUrl, bool nextPage,
              const TEST_DOWNLOAD& download, TEST_PAGE& page, ZK_SEARCH_ENGINE* engine)
{
    if (!download.sentHeaders.empty())
        page.logAdded += L"\r\n<<< SENT ===========\r\n" + download.sentHeaders +
                         L"\r\n===========\r\n";
    if (!download.receivedHeaders.empty())
        page.logAdded += L"\r\n>>> RECEIVED ===========\r\n" + download.receivedHeaders +
                         L"===========\r\n";
    // Decoded by length: a page in UTF-16 holds zero bytes.
    std::uint32_t codePage = 0;
    page.pageSource =
        WithCrLf(DecodePageText(download.bytes, codePage, download.receivedHeaders, true));
    page.logAdded += FormatStringText(L"\r\nDownload succeded. Readed : %1 bytes.\r\nDocument "
                                      L"prepared to parse (%2 symbols)\r\n",
                                      {std::to_wstring(download.bytes.size()),
                                       std::to_wstring(page.pageSource.size())});
    page.resultPage = list.BuildResultPage(searchUrl, page.pageSource, download.finalUrl);
    // The last error is cleared before the empty check, so a page with results leaves none.
    if (engine)
        engine->LastError.clear();
    // With no results, showResult stays false and nextLink stays unset, so the bench keeps its tab
    // and its Next link text.
    if (page.resultPage.empty()) {
        page.resultPage =
            nextPage ? L"No results found on NEXT page" : L"No results found on page";
        if (engine) {
            engine->uiCheckStatus |= ZK_SEARCH_ENGINE::CHECK_RESULTS;
            engine->LastError = page.resultPage;
        }
        return;
    }
    std::vector<std::wstring> groups;
    const bool found = CRegExpHelper::Search(kNextLink, page.resultPage, &groups) &&
                       groups.size() > 1;
    // With results the Next link edit is cleared unless a first page has one. A link found on a
    // next page is not taken and sets no nextDue. CHECK_NEXT is set only for a first page without
    // a link.
    page.nextLink = std::wstring();
    if (found && !nextPage) {
        // The link page escapes its addresses as HTML does.
        page.nextLink = DecodeHtmlEntities(groups[1]);
        page.nextDue = true;
    } else if (!found && !nextPage && engine) {
        engine->uiCheckStatus |= ZK_SEARCH_ENGINE::CHECK_NEXT;
    }
    page.showResult = true;
}

} // namespace

// Drops every CR and writes each LF as CRLF, so "a\r\nb\rc\n" becomes "a\r\nbc\r\n" and a lone CR
// vanishes.
std::wstring WithCrLf(std::wstring text)
{
    std::wstring out;
    out.reserve(text.size() + text.size() / 32);
    for (const wchar_t c : text) {
        if (c == L'\n')
            out += L"\r\n";
        else if (c != L'\r')
            out += c;
    }
    return out;
}

TEST_PAGE ReadTestPage(const CSearchEngines& list, const std::wstring& searchUrl, bool nextPage,
                       const TEST_DOWNLOAD& download, ZK_SEARCH_ENGINE* engine)
{
    TEST_PAGE page;
    // A negative HRESULT marks a failed download.
    if (download.result < 0)
        ReadFailure(download, page, engine);
    else
        ReadPage(list, searchUrl, nextPage, download, page, engine);
    // The check date is set whether or not the download failed.
    if (engine)
        engine->csCheckDate = FormatEngineDate(TodayEngineDate());
    return page;
}
