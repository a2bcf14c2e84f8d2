/*
 * Builds the panel's fixed list of groups and lines from a table, then lays two kinds of updates
 * over it: lines driven by settings, and live counters. The constructor creates every item first,
 * because FillFilterItems and ShowCounter both skip any id that FindItem cannot find. It then
 * applies the settings lines, draws the counters once and starts the refresh timer, whose ticks
 * call RefreshCounters. The m_*Shown members hold the last value written to each counter line, so
 * a tick rewrites and repaints only the lines whose figure moved.
 */
#include "app/panes/CMonitorPanel.h"

#include "app/CZelk3App.h"
#include "app/panes/MonitorFigures.h"
#include "app/panes/MonitorPanelIds.h"
#include "app/panes/MonitorPanelLines.h"
#include "app/panes/ReceivedBytesText.h"
#include "foundation/CStringTable.h"

using namespace MonitorPanelIds;

namespace {


// One line of the panel: the string id of its group, its own string id, whether it is drawn and
// enabled as a link, and the icon it starts with.
struct ITEM_DEFINITION
{
    int group;
    int id;
    bool link;
    int icon;
};

constexpr int kNone = TaskPanel::kNoIcon;

// The panel's groups and items in display order, with the icon each starts
// with.
constexpr ITEM_DEFINITION kItems[] = {
    {kGroupProject, kProject, false, kNone},
    {kGroupProject, kResultsFound, false, kNone},
    {kGroupProject, kProcessed, true, kNone},
    {kGroupProject, kBadLinks, true, kNone},
    {kGroupProject, kIgnoredLinks, true, kNone},
    {kGroupProject, kBytesReceived, false, kNone},
    {kGroupWorkspace, kActiveJobsLimit, true, 0},
    {kGroupWorkspace, kQueueListLimit, true, 0},
    {kGroupWorkspace, kResultsLimit, true, 0},
    {kGroupOtherLimits, kDocumentSizeLimit, true, 2},
    {kGroupOtherLimits, kAntiFlood, true, 1},
    {kGroupOtherLimits, kDeepScan, true, 0},
    {kGroupOtherLimits, kDocumentsPerDomain, true, 0},
    {kGroupFilters, kBlacklistDomains, true, 2},
    {kGroupFilters, kIgnoreList, true, 2},
    {kGroupFilters, kUrlFilter, true, 2},
    {kGroupFilters, kQueueFilter, true, kNone},
    {kGroupFilters, kDocumentType, true, 2},
    {kGroupFilters, kExecuteJs, true, kNone},
    {kGroupFilters, kActiveScript, true, 0},
    {kGroupFilters, kReplacement, true, 1},
    {kGroupFilters, kMimeFilter, true, 2},
    {kGroupFilters, kKeywordFilter, true, 0},
    {kGroupFilters, kCountryFilter, true, 2},
    {kGroupFilters, kFaxFilter, true, 2},
    {kGroupFilters, kLinksFilter, true, 0},
};

// Group and item ids are also string-table ids, so the id itself picks the text that is loaded.
std::wstring Text(int id)
{
    return LoadStringText(static_cast<std::uint32_t>(id));
}

} // namespace

CMonitorPanel::CMonitorPanel(wxWindow* parent)
    : TaskPanel(parent, "ProjectPropertiesPane"), m_refresh(this, kRefreshTimer)
{
    Bind(wxEVT_TIMER, &CMonitorPanel::OnRefreshTimer, this, kRefreshTimer);
    Bind(wxEVT_HELP,
         [](wxHelpEvent&) { wxGetApp().Help().DisplayTopic(L"interface_properties_panel.htm"); });
    BuildItems();
    FillFilterItems();
    RefreshCounters();
    m_refresh.Start(kRefreshMs);
}

void CMonitorPanel::BuildItems()
{
    RemoveAllGroups();
    for (const ITEM_DEFINITION& definition : kItems) {
        // This runs once per item, so a group id comes up again for each of its items; kItems
        // keeps the items of each group next to each other.
        AddGroup(definition.group, Text(definition.group));
        Item item;
        item.id = definition.id;
        item.caption = Text(definition.id);
        item.link = definition.link;
        item.icon = definition.icon;
        // A link that starts as not applicable cannot be clicked yet.
        item.enabled = !(definition.link && definition.icon == TaskPanel::kIconNotApplicable);
        // Links get kLinkColour and other lines get 0, the same value MonitorPanelLines uses for
        // black.
        item.colour = definition.link ? kLinkColour : 0;
        AddItem(definition.group, item);
    }
    // The table caption of the project line is replaced by the no-project text in bold, and stays
    // so until FillFilterItems writes the project name.
    if (Item* project = FindItem(kProject)) {
        project->caption = Text(kNoActiveProject);
        project->bold = true;
    }
    Relayout();
}

void CMonitorPanel::FillFilterItems()
{
    // Only the fields a line sets are copied; empty optionals keep whatever BuildItems or an
    // earlier fill put there. Lines whose id is not in the panel are ignored.
    for (const MONITOR_PANEL_LINE& line : ReadMonitorPanelLines()) {
        Item* item = FindItem(line.itemId);
        if (!item)
            continue;
        if (line.icon)
            item->icon = *line.icon;
        if (line.enabled)
            item->enabled = *line.enabled;
        if (line.caption)
            item->caption = *line.caption;
        if (line.colour)
            item->colour = *line.colour;
    }
    // One repaint after all the changes, not one per line.
    Refresh(false);
}

template <class Value>
void CMonitorPanel::ShowCounter(int id, Value value, Value& shown, const std::wstring& text)
{
    // An unchanged value costs no lookup and no repaint. On the first tick the shown values still
    // hold their sentinels (-1, UINT64_MAX), so real figures get drawn.
    if (value == shown)
        return;
    Item* item = FindItem(id);
    // When the item is missing, shown keeps its old value, so the next tick tries again.
    if (!item)
        return;
    // The text already starts with its own separator, so the caption becomes, for example, the
    // caption text plus " 42".
    item->caption = Text(id) + text;
    shown = value;
    Refresh(false);
}

void CMonitorPanel::RefreshCounters()
{
    const MONITOR_FIGURES figures = ReadMonitorFigures();
    // The byte text is formatted on every tick, even when ShowCounter then finds the value
    // unchanged.
    ShowCounter(kBytesReceived, figures.receivedBytes, m_bytesShown,
                ReceivedBytesText(figures.receivedBytes));
    const auto count = [](int value) { return L" " + std::to_wstring(value); };
    // Processed is what is left of all links once waiting, skipped and bad are taken out: all 100,
    // waiting 30, skipped 10 and bad 5 give 55.
    const int processed = figures.all - figures.waiting - figures.skipped - figures.bad;
    ShowCounter(kProcessed, processed, m_processedShown, count(processed));
    ShowCounter(kBadLinks, figures.bad, m_badShown, count(figures.bad));
    ShowCounter(kIgnoredLinks, figures.skipped, m_ignoredShown, count(figures.skipped));
    ShowCounter(kResultsFound, figures.results, m_resultsShown, count(figures.results));
}

void CMonitorPanel::OnRefreshTimer(wxTimerEvent&)
{
    RefreshCounters();
}
