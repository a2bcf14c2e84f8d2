#include "app/MonitorPanelLinks.h"

#include "app/CZELK3_Window.h"
#include "app/panes/MonitorPanelIds.h"
#include "app/views/ResultWindows.h"
#include "config/CMimeTypeFilter.h"
#include "config/CSettingsSheet.h"
#include "config/RunDomainPages.h"
#include "config/ST_AntiSpam.h"
#include "config/ST_BlackList.h"
#include "config/ST_Exclusion.h"
#include "config/ST_Replacement.h"
#include "config/RunSettingsPage.h"
#include "config/SettingsApplyRequest.h"
#include "config/wizard/WP_CountryFilter.h"
#include "config/wizard/WP_DeepFilter.h"
#include "config/wizard/WP_FaxHarvester.h"
#include "config/wizard/WP_FinishPage.h"
#include "config/wizard/WP_IEParser.h"
#include "config/wizard/WP_JScriptFilter.h"
#include "config/wizard/WP_KeywordFilter.h"
#include "config/wizard/WP_LinkFilter.h"
#include "config/wizard/WP_QueueFilter.h"
#include "engine/ApplyProjectSettings.h"
#include "engine/CDebugMonitor.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkManagerBase.h"
#include "engine/CZelkStatus.h"
#include "filters/CZelkFilterBase.h"
#include "foundation/GlobalSettings.h"

#include <algorithm>
#include <iterator>

namespace {

// The queue's lists: 1 processed without errors, 2 failed, 3 ignored.
void OpenQueueList(CZELK3_Window& frame, int view)
{
    if (CZelkMainCore* core = CZelkMainCore::GetInstance())
        frame.ResultViews().ShowQueueView(core->GetQueue(), view);
}

// A panel line and the page that edits what it shows: the page runs alone
// on a copy of its store (the project's or the application's); after OK the
// row's own step follows the common ones.
struct PANEL_PAGE
{
    int itemId;
    CSettingsPropertyPage* (*make)();
    bool projectStore;
    void (*afterOk)();
};

void ReloadResultsLimit()
{
    TheDebugMonitor().ReloadResultsLimit();
}

bool Stopped()
{
    return theZelkStatus.GetProcessStatus() == CZelkStatus::PS_STOPPED;
}

// The masks are the fax parser's expressions, which running workers read:
// they can be edited, and are applied, only while the project is stopped.
CSettingsPropertyPage* MakeFaxPage()
{
    auto* page = new WP_FaxHarvester();
    page->m_maskEnabled = Stopped();
    return page;
}

void ApplyFaxMaskWhileStopped()
{
    if (Stopped())
        ApplyFaxMask();
}

// The filter swaps in its new rules whole, so running workers never see half of them.
void ReloadLinksFilter()
{
    CZelkFilterBase* filter = nullptr;
    if (theZelkManager.Lookup(L"filter.Links", filter))
        filter->LoadSettings();
}

// Whoever edits the scripts from the panel means them to run.
void SwitchScriptFilterOn()
{
    theProjectSettings.SetBool(L"UseJScriptFilter", true);
}

const PANEL_PAGE kPanelPages[] = {
    {MonitorPanelIds::kActiveJobsLimit, MakePage<WP_SetLimits>, true, ReloadResultsLimit},
    {MonitorPanelIds::kQueueListLimit, MakePage<WP_SetLimits>, true, ReloadResultsLimit},
    {MonitorPanelIds::kResultsLimit, MakePage<WP_SetLimits>, true, ReloadResultsLimit},
    {MonitorPanelIds::kDeepScan, MakePage<WP_DeepFilter>, true, nullptr},
    {MonitorPanelIds::kDocumentsPerDomain, MakePage<WP_DeepFilter>, true, nullptr},
    {MonitorPanelIds::kCountryFilter, MakePage<WP_CountryFilter>, true, nullptr},
    {MonitorPanelIds::kFaxFilter, MakeFaxPage, true, ApplyFaxMaskWhileStopped},
    {MonitorPanelIds::kKeywordFilter, MakePage<WP_KeywordFilter>, true, nullptr},
    {MonitorPanelIds::kLinksFilter, MakePage<WP_LinkFilter>, true, ReloadLinksFilter},
    {MonitorPanelIds::kActiveScript, MakePage<WP_JScriptFilter>, true, SwitchScriptFilterOn},
    {MonitorPanelIds::kQueueFilter, MakePage<WP_QueueFilter>, true, nullptr},
    {MonitorPanelIds::kExecuteJs, MakePage<WP_IEParser>, true, nullptr},
    {MonitorPanelIds::kAntiFlood, MakePage<ST_AntiSpam>, false, nullptr},
    {MonitorPanelIds::kUrlFilter, MakePage<ST_BlackList>, false, nullptr},
    {MonitorPanelIds::kDocumentSizeLimit, MakePage<ST_Exclusion>, false, nullptr},
    {MonitorPanelIds::kDocumentType, MakePage<ST_Exclusion>, false, nullptr},
    {MonitorPanelIds::kMimeFilter, MakePage<CMimeTypeFilter>, false, nullptr},
    {MonitorPanelIds::kReplacement, MakePage<ST_Replacement>, false, nullptr},
};

// A line without a page does nothing.
void OpenSettingsPage(CZELK3_Window& frame, int itemId)
{
    const auto row =
        std::find_if(std::begin(kPanelPages), std::end(kPanelPages),
                     [itemId](const PANEL_PAGE& page) { return page.itemId == itemId; });
    if (row == std::end(kPanelPages))
        return;
    CZelkSettings& store = row->projectStore ? theProjectSettings : theAppSettings;
    if (RunSettingsPage(row->make(), store, &frame) != 1)
        return;
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, false);
    SaveAppSettings();
    if (row->afterOk)
        row->afterOk();
    RequestApplySettings();
}

} // namespace

void OpenMonitorPanelLink(CZELK3_Window& frame, int itemId)
{
    switch (itemId) {
    case MonitorPanelIds::kProcessed:
        OpenQueueList(frame, 1);
        break;
    case MonitorPanelIds::kBadLinks:
        OpenQueueList(frame, 2);
        break;
    case MonitorPanelIds::kIgnoredLinks:
        OpenQueueList(frame, 3);
        break;
    case MonitorPanelIds::kBlacklistDomains:
        RunDomainListPage(DomainList::Block, {}, &frame);
        break;
    case MonitorPanelIds::kIgnoreList:
        RunDomainListPage(DomainList::Ignore, {}, &frame);
        break;
    default:
        OpenSettingsPage(frame, itemId);
        break;
    }
}
