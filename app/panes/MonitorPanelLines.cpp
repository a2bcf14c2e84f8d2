/*
 * Builds the settings lines of the project panel by reading application and project settings into
 * a LineList, one entry per item id, and then hands the list out. Application-wide lines are
 * always written. After them, the project status flag picks one of two sets: the no-project set
 * marks project filters not applicable and greys the counters, and the project set shows the
 * project name, its limits and its filter switches. Each helper sets only the fields it knows and
 * leaves the rest empty, so the panel keeps them.
 */
#include "app/panes/MonitorPanelLines.h"

#include "app/MainWindowTitle.h"
#include "app/panes/MonitorPanelIds.h"
#include "app/panes/TaskPanel.h"
#include "engine/CZelkStatus.h"
#include "filters/CKeywordsFilter.h"
#include "foundation/CStringTable.h"
#include "foundation/GlobalSettings.h"
#include "processing/JScriptFilterSettings.h"

#include <algorithm>
#include <initializer_list>

using namespace MonitorPanelIds;

namespace {

constexpr COLORREF kBlack = 0;
constexpr COLORREF kGrey = 0x808080;

bool App(const wchar_t* key)
{
    return theAppSettings.GetBool(key);
}

bool Project(const wchar_t* key)
{
    return theProjectSettings.GetBool(key);
}

// True when read returns true for any key; an empty key list gives false.
bool AnyOf(bool (*read)(const wchar_t*), std::initializer_list<const wchar_t*> keys)
{
    return std::any_of(keys.begin(), keys.end(), read);
}

// The script filter is usable when a record of it is on; its other records
// count as much as the first.
bool ScriptFilterOn()
{
    // The switch is checked first, so the stored filter string is parsed only when the filter is
    // in use.
    if (!Project(L"UseJScriptFilter"))
        return false;
    const auto records = ParseJScriptFilters(theProjectSettings.GetString(L"JScriptFilter"));
    return std::any_of(records.begin(), records.end(),
                       [](const JScriptFilterRecord& record) { return record.enabled; });
}

// Collects MONITOR_PANEL_LINE entries, one per item id, in the order each id is first touched; a
// later write to an id overwrites only the fields it sets.
class LineList
{
public:
    // Searches linearly and adds a new, all-empty entry for an id not seen yet. The returned
    // reference points into the vector and can dangle once another At call adds an entry, so
    // callers use it at once; Switch and NotApplicable call At again for each field.
    MONITOR_PANEL_LINE& At(int id)
    {
        const auto found = std::find_if(m_lines.begin(), m_lines.end(),
                                        [id](const auto& line) { return line.itemId == id; });
        if (found != m_lines.end())
            return *found;
        return m_lines.emplace_back(MONITOR_PANEL_LINE{id, {}, {}, {}, {}});
    }

    // A filter that can be switched: clickable, a tick or a cross.
    void Switch(int id, bool on)
    {
        At(id).enabled = true;
        At(id).icon = on ? TaskPanel::kIconOn : TaskPanel::kIconOff;
    }

    void NotApplicable(int id)
    {
        At(id).enabled = false;
        At(id).icon = TaskPanel::kIconNotApplicable;
    }

    // A limit: its value after the caption when on, "off" otherwise.
    void Limit(int id, bool on, int value, const wchar_t* unit = L"")
    {
        Switch(id, on);
        // For example, on with 500 and " KBytes" gives the caption text plus " 500 KBytes". Off
        // gives the caption text, a space and the kOff text, and ignores value and unit.
        Caption(id, on ? L" " + std::to_wstring(value) + unit : L" " + LoadStringText(kOff));
    }

    void Caption(int id, const std::wstring& value)
    {
        // The item's own caption text is loaded again and value is appended to it, so value must
        // carry its own leading space.
        At(id).caption = LoadStringText(static_cast<std::uint32_t>(id)) + value;
    }

    void Colour(std::initializer_list<int> ids, COLORREF colour)
    {
        for (const int id : ids)
            At(id).colour = colour;
    }

    void Enable(std::initializer_list<int> ids, bool enabled)
    {
        for (const int id : ids)
            At(id).enabled = enabled;
    }

    // Moves the lines out and leaves this list spent.
    std::vector<MONITOR_PANEL_LINE> Take() { return std::move(m_lines); }

private:
    std::vector<MONITOR_PANEL_LINE> m_lines;
};

// Lines from application-wide settings, written whether or not a project is open. The document
// type filter counts as on when IgnoreType is off, and the URL filter counts as on when any of its
// three switches is set.
void AddApplicationLines(LineList& lines)
{
    lines.Switch(kAntiFlood, App(L"UseAntispam"));
    lines.Switch(kUrlFilter, AnyOf(App, {L"UseBlacklistContains", L"UseBlacklistNotContains",
                                         L"NoDirectLinksSearch"}));
    lines.Switch(kReplacement, App(L"UseReplacement"));
    lines.Switch(kMimeFilter, App(L"EnableMIMEFilter"));
    lines.Switch(kDocumentType, !App(L"IgnoreType"));
    lines.Limit(kDocumentSizeLimit, App(L"UseDocumentSizeLimit"),
                theAppSettings.GetNumber(L"MaxScanDocumentSize"), L" KBytes");
}

// Without a project, the filters that belong to a project get the not-applicable icon and can no
// longer be clicked. The active script line is disabled but keeps its icon. The counter lines turn
// grey, and the three link counters stop being clickable.
void AddNoProjectLines(LineList& lines)
{
    for (const int id : {kDeepScan, kActiveJobsLimit, kQueueListLimit, kResultsLimit,
                         kCountryFilter, kFaxFilter, kDocumentsPerDomain, kQueueFilter, kExecuteJs})
        lines.NotApplicable(id);
    lines.Enable({kActiveScript}, false);
    lines.At(kProject).caption = LoadStringText(kNoActiveProject);
    lines.Colour({kResultsFound, kBytesReceived, kProcessed, kBadLinks, kIgnoredLinks}, kGrey);
    lines.Enable({kProcessed, kBadLinks, kIgnoredLinks}, false);
}

// The lines that depend on what the project scans.
void AddScanLines(LineList& lines)
{
    // When email scanning and USAGeo are both set, all six scan lines become not applicable and
    // the function returns early. The documents-per-domain caption goes back to its bare text,
    // which clears any value a Limit call had shown.
    if (Project(L"ScanEmail") && Project(L"USAGeo")) {
        for (const int id : {kKeywordFilter, kDeepScan, kDocumentsPerDomain, kCountryFilter,
                             kFaxFilter, kLinksFilter})
            lines.NotApplicable(id);
        lines.Caption(kDocumentsPerDomain, L"");
        return;
    }
    // On only when some formula compiles, as the filter itself.
    lines.Switch(kKeywordFilter, CKeywordsFilter::ReadSettings().enabled);
    lines.Switch(kDeepScan, !Project(L"DPS_NoLimit"));
    lines.Limit(kDocumentsPerDomain, Project(L"DPD_UseDocumentPerDomainLimit"),
                theProjectSettings.GetNumber(L"DPD_DocumentPerDomainLimit"));
    // With fax harvesting on, the fax filter counts as on when any of the five fax restrictions is
    // set; with it off, the line is not applicable.
    if (Project(L"FaxHarvester"))
        lines.Switch(kFaxFilter, AnyOf(Project, {L"FaxStringMustContains", L"FaxStringNotContains",
                                                 L"FaxFixedLength", L"FaxFixedCountryCode",
                                                 L"FaxFixedAreaCode"}));
    else
        lines.NotApplicable(kFaxFilter);
    // The country filter has no switch of its own here: it is on whenever email-by-country
    // scanning is, and not applicable otherwise.
    if (Project(L"ScanEmail") && Project(L"EmailByCountry"))
        lines.Switch(kCountryFilter, true);
    else
        lines.NotApplicable(kCountryFilter);
    if (Project(L"ScanLinks"))
        lines.Switch(kLinksFilter, Project(L"UseLinkFilter"));
    else
        lines.NotApplicable(kLinksFilter);
}

// Undoes the no-project look: counters in black, link counters in the link colour and clickable,
// then the project name, its switches and its limits. The active jobs limit is always shown as on,
// with its number.
void AddProjectLines(LineList& lines)
{
    lines.At(kProject).caption =
        ProjectDisplayName(theProjectSettings.GetString(L"ProjectFileName"));
    lines.Colour({kResultsFound, kBytesReceived}, kBlack);
    lines.Colour({kProcessed, kBadLinks, kIgnoredLinks}, kLinkColour);
    lines.Enable({kProcessed, kBadLinks, kIgnoredLinks}, true);
    lines.Switch(kExecuteJs, Project(L"UseJScriptMachine"));
    lines.Switch(kQueueFilter, Project(L"UseQueueLinksFilter"));
    AddScanLines(lines);
    lines.Limit(kActiveJobsLimit, true, theProjectSettings.GetNumber(L"ProcessedLimit"));
    lines.Limit(kQueueListLimit, Project(L"UseJobLimit"),
                theProjectSettings.GetNumber(L"ProjectLimit"));
    lines.Limit(kResultsLimit, Project(L"UseResultsLimit"),
                theProjectSettings.GetNumber(L"ResultsLimit"));
    lines.Switch(kActiveScript, ScriptFilterOn());
}

} // namespace

std::vector<MONITOR_PANEL_LINE> ReadMonitorPanelLines()
{
    LineList lines;
    AddApplicationLines(lines);
    // The flag test picks exactly one of the two project sets. The application lines come first
    // and touch none of the ids those sets write.
    if (theZelkStatus.GetProjectStatus() & CZelkStatus::PJS_NO_PROJECT)
        AddNoProjectLines(lines);
    else
        AddProjectLines(lines);
    return lines.Take();
}
