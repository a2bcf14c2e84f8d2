/*
 * Builds the Preferences sheet from a fixed table of captions and page factories and runs it on a
 * working copy of theAppSettings. A caption such as "Network::Proxy server(s)" names a page
 * together with its branch of the tree. On OK, CommitChanges compares the snapshot with the
 * working copy so that only edited keys reach theAppSettings, which is then saved and re-applied.
 */
#include "config/RunProgramSettings.h"

#include "config/CMimeTypeFilter.h"
#include "config/CSettingsSheet.h"
#include "config/CTabProxies.h"
#include "config/CTabThreads.h"
#include "config/RunDomainPages.h"
#include "config/ST_AntiSpam.h"
#include "config/ST_BlackList.h"
#include "config/ST_Exclusion.h"
#include "config/ST_General.h"
#include "config/ST_IgnoreDomains.h"
#include "config/ST_Network.h"
#include "config/ST_Replacement.h"
#include "config/ST_Scheduler.h"
#include "config/ST_SpamTrap.h"
#include "config/SettingsApplyRequest.h"
#include "foundation/CStringTable.h"
#include "foundation/GlobalSettings.h"

namespace {

constexpr std::uint32_t kPreferencesCaption = 134;

// The block list has no page class of its own, so this wrapper gives it the factory signature the
// table needs.
CSettingsPropertyPage* MakeBlockListPage()
{
    return MakeDomainListPage(DomainList::Block);
}

struct PREFERENCES_PAGE
{
    const wchar_t* caption;
    CSettingsSheet::PageFactory make;
};

// The pages in the order the tree shows them.
const PREFERENCES_PAGE kPages[] = {
    {L"General", MakePage<ST_General>},
    {L"Network::General", MakePage<ST_Network>},
    {L"Network::Proxy server(s)", MakePage<CTabProxies>},
    {L"Network::Scheduler", MakePage<ST_Scheduler>},
    {L"Network::Download queue", MakePage<CTabThreads>},
    {L"Network::Anti-flood", MakePage<ST_AntiSpam>},
    {L"Scan settings::Blacklist domains", MakeBlockListPage},
    {L"Scan settings::Ignore domains", MakePage<ST_IgnoreDomains>},
    {L"Scan settings::URL filter", MakePage<ST_BlackList>},
    {L"Scan settings::MIME filter", MakePage<CMimeTypeFilter>},
    {L"Scan settings::Pre-processing filter", MakePage<ST_SpamTrap>},
    {L"Scan settings::Document filter", MakePage<ST_Exclusion>},
    {L"Scan settings::Dynamic Replacement", MakePage<ST_Replacement>},
};

// The returned captions must match entries of kPages exactly for FindPage to locate the start
// page.
const wchar_t* StartCaption(int kind)
{
    switch (kind) {
    case kPreferencesNetwork:
        return L"Network::General";
    case kPreferencesScheduler:
        return L"Network::Scheduler";
    default:
        return L"General";
    }
}

} // namespace

void AddPreferencesPages(CSettingsSheet& sheet, int kind)
{
    for (const PREFERENCES_PAGE& page : kPages)
        sheet.AddPage(page.caption, page.make);
    sheet.SelectPage(sheet.FindPage(StartCaption(kind)));
}

bool RunProgramSettings(int kind, wxWindow* parent)
{
    // snapshot keeps the values from before editing and working takes the pages' edits; both start
    // as the same copy.
    CZelkSettings snapshot, working;
    theAppSettings.CopyTo(snapshot);
    snapshot.CopyTo(working);
    CSettingsSheet sheet(parent, LoadStringText(kPreferencesCaption), working);
    AddPreferencesPages(sheet, kind);
    // Cancel returns before anything is committed, so whatever the pages saved into working is
    // dropped.
    if (sheet.ShowModal() != wxID_OK)
        return false;
    theAppSettings.CommitChanges(snapshot, working);
    SaveAppSettings();
    RequestApplySettings();
    return true;
}
