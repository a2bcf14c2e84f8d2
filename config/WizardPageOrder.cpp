/*
 * Decides which wizard pages the current settings make relevant, and finds a page's neighbours in
 * a fixed walk order. NextWizardPage and PrevWizardPage step through kOrder from the page's
 * position and return the first page that is both registered in present and relevant, or -1.
 * Relevance reads boolean keys from the store on each call, so the answer follows values saved
 * moments before.
 */
#include "config/WizardPageOrder.h"

#include <algorithm>
#include <array>

namespace {

// Kind pages first, then the start page and the optional pages, the last page last.
constexpr std::array<int, WIZ_PAGE_COUNT> kOrder = {
    WIZ_WHAT_SEARCH,        WIZ_COUNTRY_EMAILS, WIZ_COUNTRY_QUEUE,  WIZ_USA_GEO,
    WIZ_FAX_HARVESTER,      WIZ_META_TAG,       WIZ_LINK_FILTER,    WIZ_CUSTOM_REGEXP,
    WIZ_SELECT_TARGET,      WIZ_DEEP_FILTER,    WIZ_HTTP_AUTHORIZATION, WIZ_WEB_FORM,
    WIZ_QUEUE_FILTER,       WIZ_JSCRIPT_FILTER, WIZ_KEYWORD_FILTER, WIZ_IE_PARSER,
    WIZ_FINISH};

int PositionOf(int page)
{
    const auto* at = std::find(kOrder.begin(), kOrder.end(), page);
    // -1 for a value not in the list, such as the -1 IndexOf gives for an unregistered page.
    return at == kOrder.end() ? -1 : static_cast<int>(at - kOrder.begin());
}

bool Shown(const CZelkSettings& store, int page, const WizardPageSet& present)
{
    // present is indexed by page value; bitset::test throws for a page outside
    // 0..WIZ_PAGE_COUNT-1.
    return present.test(static_cast<std::size_t>(page)) && IsWizardPageRelevant(store, page);
}

} // namespace

bool IsWizardPageRelevant(const CZelkSettings& store, int page)
{
    const auto on = [&store](const wchar_t* key) { return store.GetBool(key); };
    const bool email = on(L"ScanEmail");
    // USA geography also needs email scanning; when it is on, the target page and every page after
    // it in kOrder except WIZ_FINISH are hidden.
    const bool usa = email && on(L"USAGeo");
    switch (page) {
    case WIZ_WHAT_SEARCH:
    case WIZ_FINISH:
        return true;
    case WIZ_COUNTRY_EMAILS:
    case WIZ_COUNTRY_QUEUE:
        return email && on(L"EmailByCountry");
    case WIZ_USA_GEO:
        return usa;
    case WIZ_FAX_HARVESTER:
        return on(L"FaxHarvester");
    case WIZ_META_TAG:
        return on(L"ScanMeta");
    case WIZ_LINK_FILTER:
        return on(L"ScanLinks");
    case WIZ_CUSTOM_REGEXP:
        return on(L"ScanUseRegExp");
    case WIZ_SELECT_TARGET:
        return !usa;
    case WIZ_DEEP_FILTER:
        return !usa && on(L"DPS_Advanced");
    case WIZ_HTTP_AUTHORIZATION:
        // Authorization and web forms also need UseUrl.
        return !usa && on(L"AuthorizationRequired") && on(L"UseUrl");
    case WIZ_WEB_FORM:
        return !usa && on(L"UseUrl") && on(L"WebFormUsed");
    case WIZ_QUEUE_FILTER:
        return !usa && on(L"UseQueueLinksFilter");
    case WIZ_JSCRIPT_FILTER:
        return !usa && on(L"UseJScriptFilter");
    case WIZ_KEYWORD_FILTER:
        return !usa && on(L"UseKeywordsFilter");
    case WIZ_IE_PARSER:
        return !usa && on(L"UseJScriptMachine");
    // Unknown page values are never relevant.
    default:
        return false;
    }
}

int NextWizardPage(const CZelkSettings& store, int page, const WizardPageSet& present)
{
    const int from = PositionOf(page);
    if (from < 0)
        return -1;
    // ScanEmail and USAGeo on, every other key off, all pages present: from WIZ_WHAT_SEARCH the
    // country pages are skipped and WIZ_USA_GEO is returned; from there the next is WIZ_FINISH.
    for (int at = from + 1; at < WIZ_PAGE_COUNT; ++at)
        if (Shown(store, kOrder[at], present))
            return kOrder[at];
    return -1;
}

int PrevWizardPage(const CZelkSettings& store, int page, const WizardPageSet& present)
{
    // For an unknown page PositionOf gives -1, so the loop starts at -2 and returns -1 at once.
    for (int at = PositionOf(page) - 1; at >= 0; --at)
        if (Shown(store, kOrder[at], present))
            return kOrder[at];
    return -1;
}
