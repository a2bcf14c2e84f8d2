// The monitor panel's links to settings pages: each line opens the one page
// that edits what it shows, alone; Cancel changes no store and asks the
// engine for nothing; OK runs the line's own step.
#include "app/CZELK3_Window.h"
#include "app/MonitorPanelLinks.h"
#include "app/panes/MonitorPanelIds.h"
#include "config/CMimeTypeFilter.h"
#include "config/ST_AntiSpam.h"
#include "config/ST_BlackList.h"
#include "config/ST_Exclusion.h"
#include "config/ST_IgnoreDomains.h"
#include "config/ST_Replacement.h"
#include "config/wizard/WP_CountryFilter.h"
#include "config/wizard/WP_DeepFilter.h"
#include "config/wizard/WP_FaxHarvester.h"
#include "config/wizard/WP_FinishPage.h"
#include "config/wizard/WP_IEParser.h"
#include "config/wizard/WP_JScriptFilter.h"
#include "config/wizard/WP_KeywordFilter.h"
#include "config/wizard/WP_LinkFilter.h"
#include "config/wizard/WP_QueueFilter.h"
#include "engine/CZelkStatus.h"
#include "foundation/GlobalSettings.h"
#include "tests/config/SheetRig.h"
#include "tests/support/ScopedSettings.h"

#include <wx/textctrl.h>

#include <functional>
#include <string>

namespace {

using IsPage = std::function<bool(wxWindow*)>;

// Matches the shown page by its class.
template <typename Page> IsPage Is()
{
    return [](wxWindow* w) { return dynamic_cast<Page*>(w) != nullptr; };
}

// Both domain lines open the same page class, so they are told apart by the page's list key.
IsPage DomainList(const wchar_t* listKey)
{
    return [listKey](wxWindow* w) {
        auto* page = dynamic_cast<ST_IgnoreDomains*>(w);
        return page && page->m_strListKey == listKey;
    };
}

// The page is the first child of the modal dialog.
wxWindow* ShownPage()
{
    return ModalDialog()->GetChildren().GetFirst()->GetData();
}

// Every text the user could type into, changed, so that Cancel has
// something to undo.
void EditEveryText(wxWindow* window)
{
    // Recurses into every descendant, so texts nested in panels are edited too.
    for (wxWindow* child : window->GetChildren()) {
        if (auto* edit = dynamic_cast<wxTextCtrl*>(child))
            edit->ChangeValue("changed");
        EditEveryText(child);
    }
}

// Serialized store for byte comparison; a failed save is recorded as a test failure.
std::string Bytes(const CZelkSettings& store)
{
    std::string bytes;
    EXPECT_TRUE(store.SaveToString(bytes));
    return bytes;
}

} // namespace

using MonitorPanelLinks = SheetRig;

TEST_F(MonitorPanelLinks, EachLineOpensItsPageAndCancelChangesNothing)
{
    ScopedSettings keepProject(theProjectSettings);
    ScopedSettings keepApp(theAppSettings);
    CZELK3_Window& frame = *runner.App().MainWindow();
    const struct
    {
        int item;
        IsPage isPage;
    } lines[] = {
        {MonitorPanelIds::kActiveJobsLimit, Is<WP_SetLimits>()},
        {MonitorPanelIds::kQueueListLimit, Is<WP_SetLimits>()},
        {MonitorPanelIds::kResultsLimit, Is<WP_SetLimits>()},
        {MonitorPanelIds::kAntiFlood, Is<ST_AntiSpam>()},
        {MonitorPanelIds::kUrlFilter, Is<ST_BlackList>()},
        {MonitorPanelIds::kDeepScan, Is<WP_DeepFilter>()},
        {MonitorPanelIds::kDocumentsPerDomain, Is<WP_DeepFilter>()},
        {MonitorPanelIds::kDocumentSizeLimit, Is<ST_Exclusion>()},
        {MonitorPanelIds::kDocumentType, Is<ST_Exclusion>()},
        {MonitorPanelIds::kCountryFilter, Is<WP_CountryFilter>()},
        {MonitorPanelIds::kFaxFilter, Is<WP_FaxHarvester>()},
        {MonitorPanelIds::kKeywordFilter, Is<WP_KeywordFilter>()},
        {MonitorPanelIds::kMimeFilter, Is<CMimeTypeFilter>()},
        {MonitorPanelIds::kReplacement, Is<ST_Replacement>()},
        {MonitorPanelIds::kBlacklistDomains, DomainList(L"BlockDomains")},
        {MonitorPanelIds::kIgnoreList, DomainList(L"IgnoreDomains")},
        {MonitorPanelIds::kActiveScript, Is<WP_JScriptFilter>()},
        {MonitorPanelIds::kLinksFilter, Is<WP_LinkFilter>()},
        {MonitorPanelIds::kQueueFilter, Is<WP_QueueFilter>()},
        {MonitorPanelIds::kExecuteJs, Is<WP_IEParser>()},
    };
    const std::string project = Bytes(theProjectSettings);
    const std::string app = Bytes(theAppSettings);
    // The settings file is compared once, after every line has been opened and cancelled.
    const std::string file = SettingsFileBytes();
    for (const auto& line : lines) {
        SCOPED_TRACE(line.item);
        bool shown = false;
        // Drops the previous line's steps.
        script.Clear();
        script.WaitFor([] { return ModalDialog() != nullptr; }).Then([&] {
            shown = line.isPage(ShownPage());
            EditEveryText(ShownPage());
            Press(ModalDialog(), wxID_CANCEL);
        });
        script.Start();
        // Opens the page modally; the script's step checks it, edits it and cancels from inside
        // that loop.
        OpenMonitorPanelLink(frame, line.item);
        EXPECT_TRUE(script.Finished());
        EXPECT_TRUE(shown);
        EXPECT_EQ(Bytes(theProjectSettings), project);
        EXPECT_EQ(Bytes(theAppSettings), app);
    }
    EXPECT_EQ(SettingsFileBytes(), file);
    // No line asked the engine to apply anything.
    EXPECT_EQ(applyRequests, 0);
    EXPECT_FALSE(theZelkStatus.GetProjectStatus() & CZelkStatus::PJS_MODIFIED);
    EXPECT_TRUE(script.messages.empty());
}

// Confirming the script page switches the project's script filter on, so
// the scripts the user just wrote take effect.
TEST_F(MonitorPanelLinks, ScriptLineSwitchesTheScriptFilterOnAfterOk)
{
    ScopedSettings keepProject(theProjectSettings);
    // Starts switched off, so switching it on after OK can be seen.
    theProjectSettings.SetBool(L"UseJScriptFilter", false);
    CZELK3_Window& frame = *runner.App().MainWindow();
    script.WaitFor([] { return ModalDialog() != nullptr; }).Then([] {
        Press(ModalDialog(), wxID_OK);
    });
    script.Start();
    OpenMonitorPanelLink(frame, MonitorPanelIds::kActiveScript);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(theProjectSettings.GetBool(L"UseJScriptFilter"));
    // OK runs the line's step once and marks the project changed.
    EXPECT_EQ(applyRequests, 1);
    EXPECT_TRUE(theZelkStatus.GetProjectStatus() & CZelkStatus::PJS_MODIFIED);
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, true); // nothing to ask at exit
}
