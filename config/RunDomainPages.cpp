/*
 * Builds the ignore or block domain-list page and the anti-flood page and runs each alone through
 * RunSettingsPage. A domain list edits the project store when a project is open and the
 * application store otherwise. After OK the shared tail runs, and a domain list may also start an
 * asynchronous filter of the engine's queue.
 */
#include "config/RunDomainPages.h"

#include "config/RunSettingsPage.h"
#include "config/SettingsApplyRequest.h"
#include "config/ST_AntiSpam.h"
#include "config/ST_IgnoreDomains.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkStatus.h"
#include "foundation/GlobalSettings.h"

namespace {

constexpr unsigned kBlockListCaption = 606;

// The steps both pages share after OK, in this order: the PJS_MODIFIED project status, then the
// settings file, then the request for the engine to apply them.
void AfterConfirmedPage()
{
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, false);
    SaveAppSettings();
    RequestApplySettings();
}

} // namespace

ST_IgnoreDomains* MakeDomainListPage(DomainList list)
{
    if (list == DomainList::Ignore)
        return new ST_IgnoreDomains;
    // The block list reuses the ignore-list page class with another caption and its own global and
    // list keys.
    auto* page = new ST_IgnoreDomains(kBlockListCaption);
    page->m_strGlobalKey = L"BlockDomainsGlobal";
    page->m_strListKey = L"BlockDomains";
    return page;
}

bool RunDomainListPage(DomainList list, const std::wstring& url, wxWindow* parent)
{
    ST_IgnoreDomains* page = MakeDomainListPage(list);
    const bool projectOpen =
        (theZelkStatus.GetProjectStatus() & CZelkStatus::PJS_NO_PROJECT) == 0;
    page->m_strUrl = url;
    page->m_bApplicationMode = !projectOpen;
    if (projectOpen)
        page->m_strGlobalText = theAppSettings.GetString(page->m_strListKey);
    bool filterQueue = false;
    CZelkSettings& store = projectOpen ? theProjectSettings : theAppSettings;
    // The page is only reachable inside this callback, so filterQueue is captured here; the
    // callback runs after the commit into store.
    const int result = RunSettingsPage(page, store, parent, [&](CSettingsPropertyPage& shown) {
        auto& domains = static_cast<ST_IgnoreDomains&>(shown);
        if (projectOpen)
            domains.ApplyChanges(theAppSettings, theProjectSettings);
        filterQueue = projectOpen && domains.m_bFilterQueue;
    });
    if (result != 1)
        return false;
    AfterConfirmedPage();
    CZelkMainCore* core = CZelkMainCore::GetInstance();
    // Queue filtering needs a running engine and the page's box checked, and that box is only read
    // in project mode.
    if (core && filterQueue) {
        if (list == DomainList::Ignore)
            core->ApplyIgnoreListAsync();
        else
            core->ApplyBlockListAsync();
    }
    return true;
}

bool RunAntiFloodPage(const std::wstring& host, wxWindow* parent)
{
    auto* page = new ST_AntiSpam;
    page->m_strDomain = host;
    if (RunSettingsPage(page, theAppSettings, parent) != 1)
        return false;
    AfterConfirmedPage();
    return true;
}
