/*
 * Checks the lines ReadMonitorPanelLines builds for the monitor panel from the global application
 * settings, project settings and project status. Each test sets those globals, reads the lines
 * once and compares chosen lines by item id through Check, which looks only at the fields a case
 * fills in. The fixture destructor clears both settings stores and resets the project status after
 * every test, so no test sees another's values. Within one test, the table-driven case clears the
 * stores itself before each case.
 */
#include "app/panes/MonitorPanelLines.h"
#include "app/panes/MonitorPanelIds.h"
#include "app/panes/TaskPanel.h"
#include "engine/CZelkStatus.h"
#include "foundation/GlobalSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace MonitorPanelIds;

namespace {

// The three icon states a line can show, taken from TaskPanel so the expectations follow its
// values.
constexpr int kOn = TaskPanel::kIconOn;
constexpr int kOffIcon = TaskPanel::kIconOff;
constexpr int kNa = TaskPanel::kIconNotApplicable;

// What a case expects of one line; unset fields are not checked.
struct EXPECTED
{
    int id;
    std::optional<int> icon = std::nullopt;
    std::optional<bool> enabled = std::nullopt;
    // Null means the caption is not compared; an empty literal would instead require an empty
    // caption.
    const wchar_t* caption = nullptr;
};

class MonitorPanelLinesTest : public ::testing::Test
{
protected:
    // Runs after every test, passed or failed, emptying both settings stores and resetting the
    // project status flag.
    ~MonitorPanelLinesTest() override
    {
        theAppSettings.Clear();
        theProjectSettings.Clear();
        theZelkStatus.SetProjectStatus(CZelkStatus::PJS_NO_PROJECT, false);
    }

    // The tests that need an open project call this; the test without a project never does.
    static void OpenProject() { theZelkStatus.SetProjectStatus(CZelkStatus::PJS_NO_PROJECT, true); }

    // Finds the first line whose itemId matches. A missing line fails the test, but ASSERT_NE only
    // returns from Check, so the calling loop goes on to the next expectation.
    static void Check(const std::vector<MONITOR_PANEL_LINE>& lines, const EXPECTED& expected)
    {
        // Tags every failure below with the id, since one call site checks many lines.
        SCOPED_TRACE(expected.id);
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&](const auto& l) { return l.itemId == expected.id; });
        ASSERT_NE(line, lines.end());
        if (expected.icon) {
            // Comparing an int with the optional uses std::optional's operator==, which holds only
            // when the optional has an equal value.
            EXPECT_EQ(line->icon, expected.icon);
        }
        if (expected.enabled) {
            EXPECT_EQ(line->enabled, expected.enabled);
        }
        if (expected.caption) {
            EXPECT_EQ(line->caption, std::wstring(expected.caption));
        }
    }
};

} // namespace

TEST_F(MonitorPanelLinesTest, WithoutAProjectEveryProjectLineIsGreyedAndCannotBeClicked)
{
    const auto lines = ReadMonitorPanelLines();
    for (const int id : {kDeepScan, kActiveJobsLimit, kQueueListLimit, kResultsLimit,
                         kCountryFilter, kFaxFilter, kDocumentsPerDomain, kQueueFilter, kExecuteJs})
        Check(lines, {id, kNa, false});
    // The script line is checked only for being disabled; its icon is left unchecked.
    Check(lines, {kActiveScript, std::nullopt, false});
    // The project line's state is not checked, only its caption naming the missing project.
    Check(lines, {kProject, std::nullopt, std::nullopt, L"No active project"});
    for (const int id : {kProcessed, kBadLinks, kIgnoredLinks})
        Check(lines, {id, std::nullopt, false});
    // Each listed counter line must carry the colour value 0x808080 while no project is open;
    // three of them were also checked above for being disabled.
    for (const int id : {kResultsFound, kBytesReceived, kProcessed, kBadLinks, kIgnoredLinks}) {
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [id](const auto& l) { return l.itemId == id; });
        ASSERT_NE(line, lines.end());
        EXPECT_EQ(line->colour, COLORREF{0x808080}) << id;
    }
}

// Each case lists setup steps, run in order, and the lines they must produce; lines a case does
// not list are not checked.
TEST_F(MonitorPanelLinesTest, EachLineFollowsItsSettings)
{
    using Setup = std::function<void()>;
    // Each helper returns a setup step instead of running it, so a case can list steps that run
    // later, after the stores are cleared. app writes the application store, project and number
    // the project store; the flag defaults to true.
    const auto app = [](const wchar_t* key, bool on = true) {
        return [=] { theAppSettings.SetBool(key, on); };
    };
    const auto project = [](const wchar_t* key, bool on = true) {
        return [=] { theProjectSettings.SetBool(key, on); };
    };
    const auto number = [](const wchar_t* key, int value) {
        return [=] { theProjectSettings.SetNumber(key, value); };
    };
    // In "limits and name" the active-jobs caption takes ProcessedLimit (25000), the queue-list
    // caption takes ProjectLimit (50000), DPS_NoLimit turns the deep-scan icon off, and
    // "/data/shop.v2.zelkz" shows as "shop.v2". In the last case USAGeo makes six lines not
    // applicable and leaves the per-domain caption without a value.
    const struct
    {
        const char* name;
        std::vector<Setup> setup;
        std::vector<EXPECTED> expected;
    } cases[] = {
        {"defaults",
         {},
         {{kAntiFlood, kOffIcon, true},
          {kUrlFilter, kOffIcon},
          {kDocumentType, kOn},
          {kDocumentSizeLimit, kOffIcon, true, L"Document size limit: off"},
          {kProject, std::nullopt, std::nullopt, L"Untitled"},
          {kQueueFilter, kOffIcon, true},
          {kExecuteJs, kOffIcon, true},
          {kDeepScan, kOn, true},
          {kFaxFilter, kNa, false},
          {kCountryFilter, kNa, false},
          {kLinksFilter, kNa, false},
          {kKeywordFilter, kOffIcon, true},
          {kActiveJobsLimit, kOn, true, L"Active jobs limit: 0"},
          {kQueueListLimit, kOffIcon, true, L"Queue list limit: off"},
          {kResultsLimit, kOffIcon, true, L"Results limit: off"},
          {kDocumentsPerDomain, kOffIcon, true, L"Documents per domain: off"},
          {kProcessed, std::nullopt, true}}},
        {"application filters",
         {app(L"UseAntispam"), app(L"NoDirectLinksSearch"), app(L"IgnoreType"),
          app(L"UseDocumentSizeLimit"),
          [] { theAppSettings.SetNumber(L"MaxScanDocumentSize", 1024); }},
         {{kAntiFlood, kOn},
          {kUrlFilter, kOn},
          {kDocumentType, kOffIcon},
          {kDocumentSizeLimit, kOn, true, L"Document size limit: 1024 KBytes"}}},
        {"limits and name",
         {project(L"UseJobLimit"), number(L"ProjectLimit", 50000), project(L"UseResultsLimit"),
          number(L"ResultsLimit", 10), number(L"ProcessedLimit", 25000),
          project(L"DPD_UseDocumentPerDomainLimit"), number(L"DPD_DocumentPerDomainLimit", 7),
          project(L"DPS_NoLimit"),
          [] { theProjectSettings.SetString(L"ProjectFileName", L"/data/shop.v2.zelkz"); }},
         {{kQueueListLimit, kOn, true, L"Queue list limit: 50000"},
          {kResultsLimit, kOn, true, L"Results limit: 10"},
          {kActiveJobsLimit, kOn, true, L"Active jobs limit: 25000"},
          {kDocumentsPerDomain, kOn, true, L"Documents per domain: 7"},
          {kDeepScan, kOffIcon, true},
          {kProject, std::nullopt, std::nullopt, L"shop.v2"}}},
        {"what the project scans",
         {project(L"ScanEmail"), project(L"EmailByCountry"), project(L"FaxHarvester"),
          project(L"FaxFixedAreaCode"), project(L"ScanLinks"), project(L"UseLinkFilter"),
          project(L"UseKeywordsFilter"), project(L"UseJScriptMachine"),
          project(L"UseQueueLinksFilter"),
          [] { theProjectSettings.SetString(L"KeywordsList", L"price\t6"); }},
         {{kCountryFilter, kOn, true},
          {kFaxFilter, kOn, true},
          {kLinksFilter, kOn, true},
          {kKeywordFilter, kOn, true},
          {kExecuteJs, kOn},
          {kQueueFilter, kOn}}},
        {"keyword filter without a usable formula",
         {project(L"UseKeywordsFilter"),
          [] { theProjectSettings.SetString(L"KeywordsList", L"&|\t6\nprice"); }},
         {{kKeywordFilter, kOffIcon, true}}},
        {"fax harvester without a rule",
         {project(L"FaxHarvester"), project(L"ScanLinks")},
         {{kFaxFilter, kOffIcon, true}, {kLinksFilter, kOffIcon, true}}},
        {"e-mail with United States geography",
         {project(L"ScanEmail"), project(L"USAGeo"), project(L"EmailByCountry"),
          project(L"FaxHarvester"), project(L"ScanLinks"),
          project(L"DPD_UseDocumentPerDomainLimit")},
         {{kKeywordFilter, kNa, false},
          {kDeepScan, kNa, false},
          {kDocumentsPerDomain, kNa, false, L"Documents per domain:"},
          {kCountryFilter, kNa, false},
          {kFaxFilter, kNa, false},
          {kLinksFilter, kNa, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing and reopening before every case keeps one case's settings from reaching the
        // next; the defaults case thus sees empty stores.
        theAppSettings.Clear();
        theProjectSettings.Clear();
        OpenProject();
        // Steps run in listed order, so a later step overwrites an earlier one with the same key.
        for (const Setup& setup : c.setup)
            setup();
        const auto lines = ReadMonitorPanelLines();
        for (const EXPECTED& expected : c.expected)
            Check(lines, expected);
    }
}

// Each record string holds fields separated by \v, three per record. The line is on only when
// UseJScriptFilter is set and some record starts with Y, and reading the lines must leave both
// settings as they were.
TEST_F(MonitorPanelLinesTest, ScriptFilterIsOnWhenAnyRecordIsOnAndReadingNeverSwitchesItOff)
{
    const struct
    {
        const wchar_t* records;
        bool use;
        int icon;
    } cases[] = {
        {L"Y\vEmails\vtrue", true, kOn},
        {L"N\vEmails\vtrue\vY\vPhones\vtrue", true, kOn}, // not only the first record counts
        {L"N\vEmails\vtrue\vN\vPhones\vtrue", true, kOffIcon},
        {L"", true, kOffIcon},
        {L"Y\vEmails\vtrue", false, kOffIcon},
    };
    // Opened once: every pass overwrites both script settings and the stores are not cleared
    // between cases.
    OpenProject();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.records << " " << c.use);
        theProjectSettings.SetString(L"JScriptFilter", c.records);
        theProjectSettings.SetBool(L"UseJScriptFilter", c.use);
        Check(ReadMonitorPanelLines(), {kActiveScript, c.icon, true});
        // A read that wrote either setting back, including in the cases where the line shows off,
        // would fail these two checks.
        EXPECT_EQ(theProjectSettings.GetBool(L"UseJScriptFilter"), c.use);
        EXPECT_EQ(theProjectSettings.GetString(L"JScriptFilter"), c.records);
    }
}
