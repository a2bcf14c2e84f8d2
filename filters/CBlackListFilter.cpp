/*
 * Builds one Lists value from the flags and masks in settings and swaps it in whole. AcceptJob
 * takes the current value and tests in a fixed order: search pages pass, a black-list match
 * refuses, a white-list miss refuses, and a search-engine site refuses.
 */
#include "filters/CBlackListFilter.h"

#include "filters/ListText.h"
#include "filters/SearchEngineUrl.h"
#include "foundation/GlobalSettings.h"
#include "foundation/UrlHelpers.h"
#include "platform/Locale.h"

namespace {

// One mask per line; a line of blanks becomes an empty mask, which matches
// nothing since empty URLs never get this far.
WildcardMaskList ReadMasks(std::wstring_view text)
{
    WildcardMaskList masks;
    for (std::wstring_view line : SplitListLines(text))
        masks.Add(platform::Trim(line));
    return masks;
}

} // namespace

CBlackListFilter::CBlackListFilter() : CZelkFilterBase(L"FilterBlackList") {}

void CBlackListFilter::Reset()
{
    // Starts from a copy of the current lists, so the three flags keep their values and only the
    // masks are emptied. With the white list in use, every non-search link is then refused.
    Lists lists = *m_lists.Get();
    lists.black = {};
    lists.white = {};
    m_lists.Set(std::move(lists));
}

void CBlackListFilter::LoadSettings()
{
    Lists lists;
    lists.useBlack = theAppSettings.GetBool(L"UseBlacklistContains");
    lists.useWhite = theAppSettings.GetBool(L"UseBlacklistNotContains");
    lists.noSearchEngines = theAppSettings.GetBool(L"NoDirectLinksSearch");
    lists.black = ReadMasks(theAppSettings.GetString(L"BlackListContains"));
    lists.white = ReadMasks(theAppSettings.GetString(L"BlackListNotContains"));
    m_lists.Set(std::move(lists));
}

bool CBlackListFilter::AcceptJob(const ZK_JOB& job)
{
    if (job.url.empty())
        return false;
    // Checked before any list, so no mask or flag can refuse a search page.
    if (IsSearchPageUrl(job.url))
        return true;
    // The shared pointer keeps this set alive while matching, even if LoadSettings swaps in
    // another.
    const std::shared_ptr<const Lists> lists = m_lists.Get();
    if (lists->useBlack && lists->black.AnyMatches(job.url))
        return false;
    if (lists->useWhite && !lists->white.AnyMatches(job.url))
        return false;
    return !(lists->noSearchEngines && IsSearchEngineUrl(job.url));
}
