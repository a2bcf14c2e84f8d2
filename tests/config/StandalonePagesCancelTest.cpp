// The rule, authorization and emulation pages alone on the project: Cancel
// leaves the project store byte-identical, whatever the page stored into
// its own copy on the way.
#include "app/CZELK3_Window.h"
#include "app/MonitorPanelLinks.h"
#include "app/panes/MonitorPanelIds.h"
#include "config/RunSettingsPage.h"
#include "config/wizard/WP_HTTPAuthorization.h"
#include "config/wizard/WP_IEParser.h"
#include "config/wizard/WP_QueueFilter.h"
#include "foundation/GlobalSettings.h"
#include "tests/config/PageRig.h"
#include "tests/config/SheetRig.h"
#include "tests/support/ScopedSettings.h"

#include <wx/textctrl.h>

#include <functional>

namespace {

// The modal dialog's first child, taken as the page it hosts.
wxWindow* ShownPage()
{
    return ModalDialog()->GetChildren().GetFirst()->GetData();
}

// The project settings serialised, used as the byte-for-byte comparison.
std::string Bytes()
{
    std::string bytes;
    EXPECT_TRUE(theProjectSettings.SaveToString(bytes));
    return bytes;
}

} // namespace

using StandalonePages = SheetRig;

TEST_F(StandalonePages, CancelLeavesTheProjectAsItWas)
{
    // Puts the project settings back after the test whatever it changes.
    ScopedSettings keep(theProjectSettings);
    // Values that give each page something to show and change.
    theProjectSettings.SetBool(L"UseQueueLinksFilter", true);
    theProjectSettings.SetString(L"QueueLinksFilter", L"r\t*\tY\tshop\x01" L"cart\t7\t5\n");
    theProjectSettings.SetBool(L"UseJScriptMachine", true);
    theProjectSettings.SetString(L"JscriptTrustedSites", L"Example.com");
    theProjectSettings.SetString(L"InitialUrl", L"http://127.0.0.2/");
    CZELK3_Window& frame = *runner.App().MainWindow();
    const struct
    {
        const char* name;
        std::function<void()> open;
        std::function<void(wxWindow*)> change;
    } pages[] = {
        {"queue filter", [&] { OpenMonitorPanelLink(frame, MonitorPanelIds::kQueueFilter); },
         [](wxWindow* page) {
             auto* rules = dynamic_cast<WP_QueueFilter*>(page);
             ASSERT_TRUE(rules);
             rules->OnRuleLink(L"action"); // the shown rule, now in normal form
             ClickControl(page->FindWindow(WP_QueueFilter::kUse), false);
         }},
        {"browser emulation", [&] { OpenMonitorPanelLink(frame, MonitorPanelIds::kExecuteJs); },
         [](wxWindow* page) {
             ASSERT_TRUE(dynamic_cast<WP_IEParser*>(page));
             ClickControl(page->FindWindow(WP_IEParser::kAllSites), true); // stored at once
             ClickControl(page->FindWindow(WP_IEParser::kUseScripts), false);
         }},
        {"authorization", [&] { RunSettingsPage(new WP_HTTPAuthorization(), theProjectSettings, &frame); },
         [](wxWindow* page) {
             // Showing it stored the start address as login address.
             ClickControl(page->FindWindow(WP_HTTPAuthorization::kBasic), true);
             // Typing a login changes the page's own copy of the settings, which Cancel must not
             // carry back.
             dynamic_cast<wxTextCtrl*>(page->FindWindow(WP_HTTPAuthorization::kLogin))->ChangeValue("ann");
         }},
    };
    // Taken once, so each page is compared with the same starting bytes.
    const std::string before = Bytes();
    for (const auto& page : pages) {
        SCOPED_TRACE(page.name);
        script.Clear();
        // The script waits until the page's dialog is modal, changes it, then presses Cancel.
        script.WaitFor([] { return ModalDialog() != nullptr; }).Then([&] {
            page.change(ShownPage());
            Press(ModalDialog(), wxID_CANCEL);
        });
        script.Start();
        // Opening blocks in the dialog's modal loop while the script's timer drives it.
        page.open();
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(Bytes(), before);
    }
    // Cancel must not send any settings-apply request either.
    EXPECT_EQ(applyRequests, 0);
}
