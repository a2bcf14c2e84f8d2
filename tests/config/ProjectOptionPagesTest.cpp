// The project option pages together: every key they edit survives repeated
// visits unchanged, and the monitor panel opens each page alone on the
// project, changing nothing on Cancel.
#include "app/CZELK3_Window.h"
#include "app/MonitorPanelLinks.h"
#include "app/panes/MonitorPanelIds.h"
#include "config/wizard/WP_DeepFilter.h"
#include "config/wizard/WP_FaxHarvester.h"
#include "config/wizard/WP_KeywordFilter.h"
#include "config/wizard/WP_LinkFilter.h"
#include "config/wizard/WP_MetaTag.h"
#include "engine/CZelkManagerBase.h"
#include "engine/CZelkStatus.h"
#include "foundation/GlobalSettings.h"
#include "processing/CZelkParserBase.h"
#include "tests/config/PageRig.h"
#include "tests/config/SheetRig.h"
#include "tests/support/ScopedSettings.h"

#include <wx/textctrl.h>

#include <functional>

namespace {

// A project that sets every key of the five pages, each to a value that is
// not its default.
void FillProject(CZelkSettings& store)
{
    // The keys KeywordsLogicOr (true here) and KeywordsLogicAnd (false below) get opposite values,
    // as do the other opposing pairs, so a page that loaded one key of a pair and wrote the other
    // back differently would change the saved bytes.
    for (const wchar_t* key :
         {L"UseUrl", L"DPS_LimitByFolder", L"DPS_AllowSubFolder", L"DPD_NoExternal",
          L"DPS_AllowExternal", L"DPL_UseLimit", L"DPD_UseDocumentPerDomainLimit",
          L"FaxStringMustContains", L"FaxNoDoubleZero", L"MetaScanList", L"MetaExcludeList",
          L"MetaScanInterLinks", L"UseLinkFilter", L"UseKeywordsFilter", L"KeywordsLogicOr"})
        store.SetBool(key, true);
    for (const wchar_t* key :
         {L"DPS_NoLimit", L"DPS_ScanInitialOnly", L"DPD_UseLimit", L"FaxStringNotContains",
          L"FaxNoRepeatingNumbers", L"MetaScanAll", L"MetaScanInitialSite", L"KeywordsLogicAnd"})
        store.SetBool(key, false);
    // The URL has a port, a query and a slash inside the query, so any reformatting on save would
    // show up in the byte comparison.
    store.SetString(L"InitialUrl", L"http://127.0.0.2:8080/docs/index.html?q=a/b");
    store.SetString(L"DPS_LimitFolder", L"http://127.0.0.2:8080/docs/");
    store.SetNumber(L"DPL_Limit", 3);
    store.SetNumber(L"DPD_Limit", 2);
    store.SetNumber(L"DPD_DocumentPerDomainLimit", 40);
    store.SetNumber(L"DPD_DocumentLimitAction", 1);
    store.SetString(L"FaxContainsString", L"Fax, Telefax");
    // An empty string is stored here on purpose, so the round trip also covers a key whose value
    // is empty.
    store.SetString(L"FaxNotContainsString", L"");
    // This mask separates lines with CRLF while MetaList uses bare LF; both forms must come back
    // exactly as stored.
    store.SetString(L"FaxNumbersMask", L"+#?###?###?####\r\n###?####");
    store.SetString(L"MetaList", L"keywords\nrobots\ndescription");
    // Each rule is a line of tab-separated fields, and the expressions use "|", "&" and
    // parentheses. The order zeta, alpha, forum is not alphabetical, so a page that reordered
    // rules on save would alter the bytes.
    store.SetString(L"LinkFilterValue", L"zeta\t1\t0\nalpha|beta\t0\t1\nforum&(board|topic)\t1\t1");
    // Weights include negative values (-1 and -6), and the first keyword again breaks alphabetical
    // order.
    store.SetString(L"KeywordsList", L"zeta\t-1\nprice\t2\nspam|casino\t-6\nhotel\t5");
    store.SetNumber(L"KeywordsActionResults", 1);
    store.SetNumber(L"KeywordsActionLinks", 2);
}

using PageFactory = std::function<CSettingsPropertyPage*()>;
// Returns a factory rather than a page, so each visit can build a fresh page. The lambda captures
// nothing and allocates with new; the test removes each page with Destroy.
template <typename Page> PageFactory Factory()
{
    return [] { return new Page(); };
}

} // namespace

using ProjectOptionPages = PageRig;

// Three visits (shown, left with Next) leave every key byte-identical, rule
// order included.
TEST_F(ProjectOptionPages, ThreeVisitsLeaveEveryKeyAsItWas)
{
    FillProject(store);
    std::string before;
    // Serialising the whole store makes the later comparison cover every key, including any the
    // pages might add, not just those FillProject sets.
    ASSERT_TRUE(store.SaveToString(before));
    const PageFactory pages[] = {Factory<WP_DeepFilter>(), Factory<WP_FaxHarvester>(),
                                 Factory<WP_MetaTag>(), Factory<WP_LinkFilter>(),
                                 Factory<WP_KeywordFilter>()};
    // The store is compared after each page's three visits rather than once at the end, so a
    // failure names the page responsible.
    for (const PageFactory& make : pages) {
        std::wstring caption;
        for (int visit = 0; visit < 3; ++visit) {
            // A new page is built on each visit, so every visit loads from the store whatever the
            // previous visit wrote back.
            CSettingsPropertyPage* page = Build(make());
            caption = page->FullCaption();
            // OnSetActive followed by LeavePage(1) stands for showing the page and leaving it with
            // Next. A false return would mean the page refused to be left.
            page->OnSetActive();
            EXPECT_TRUE(page->LeavePage(1)) << caption;
            // The page is destroyed before the next visit, so no controls carry over between
            // visits.
            page->Destroy();
        }
        std::string after;
        ASSERT_TRUE(store.SaveToString(after));
        EXPECT_EQ(after, before) << "after visits of " << caption;
    }
    // No page may raise a message box while loading or saving these values.
    EXPECT_TRUE(TakeMessages().empty());
}

using ProjectOptionPanel = SheetRig;

// Each panel line opens its page alone on the project; Cancel leaves the
// project store byte-identical and asks the engine for nothing.
TEST_F(ProjectOptionPanel, LinesOpenTheirPageAndCancelChangesNothing)
{
    // theProjectSettings is global and FillProject overwrites it, so the guard limits those
    // changes to this test's scope.
    ScopedSettings keep(theProjectSettings);
    FillProject(theProjectSettings);
    CZELK3_Window& frame = *runner.App().MainWindow();
    // Each line pairs a monitor-panel item with a type check for the page it must open. kDeepScan
    // and kDocumentsPerDomain both expect WP_DeepFilter.
    const struct
    {
        int item;
        std::function<bool(wxWindow*)> isPage;
    } lines[] = {
        {MonitorPanelIds::kDeepScan, [](wxWindow* w) { return dynamic_cast<WP_DeepFilter*>(w); }},
        {MonitorPanelIds::kDocumentsPerDomain,
         [](wxWindow* w) { return dynamic_cast<WP_DeepFilter*>(w); }},
        {MonitorPanelIds::kFaxFilter, [](wxWindow* w) { return dynamic_cast<WP_FaxHarvester*>(w); }},
        {MonitorPanelIds::kKeywordFilter,
         [](wxWindow* w) { return dynamic_cast<WP_KeywordFilter*>(w); }},
        {MonitorPanelIds::kLinksFilter, [](wxWindow* w) { return dynamic_cast<WP_LinkFilter*>(w); }},
    };
    std::string before;
    ASSERT_TRUE(theProjectSettings.SaveToString(before));
    for (const auto& line : lines) {
        bool shown = false;
        script.Clear();
        // OpenMonitorPanelLink shows a modal dialog, so the script must be queued first. WaitFor
        // polls until the dialog exists, and the Then step acts inside it.
        script.WaitFor([] { return ModalDialog() != nullptr; }).Then([&] {
            // The page is taken as the dialog's first child, because the line opens the page on
            // its own rather than inside a sheet.
            wxWindow* page = ModalDialog()->GetChildren().GetFirst()->GetData();
            shown = line.isPage(page);
            // Edits that Cancel must undo.
            for (int id : {1195, 1203, 1459, 1210, 1422})
                if (auto* edit = dynamic_cast<wxTextCtrl*>(page->FindWindow(id)))
                    edit->ChangeValue("changed");
            Press(ModalDialog(), wxID_CANCEL);
        });
        script.Start();
        OpenMonitorPanelLink(frame, line.item);
        // Finished proves the dialog actually appeared. Without it, shown would simply stay false
        // and the cause of the failure would be unclear.
        EXPECT_TRUE(script.Finished()) << line.item;
        EXPECT_TRUE(shown) << line.item;
        std::string after;
        ASSERT_TRUE(theProjectSettings.SaveToString(after));
        EXPECT_EQ(after, before) << line.item;
    }
    // applyRequests accumulates over all five lines and must still be 0 after them.
    EXPECT_EQ(applyRequests, 0);
    EXPECT_TRUE(script.messages.empty());
}

// The fax line while stopped: a new mask reaches the fax parser at once;
// during a run the masks cannot be edited and the parser is left alone.
TEST_F(ProjectOptionPanel, FaxMasksApplyOnlyWhileStopped)
{
    ScopedSettings keep(theProjectSettings);
    FillProject(theProjectSettings);
    CZELK3_Window& frame = *runner.App().MainWindow();
    CZelkParserBase* fax = nullptr;
    // Clearing the parser's variables means any variable seen later must have come from this
    // test's OK presses.
    ASSERT_TRUE(theZelkManager.Lookup(L"FAXSearch2", fax));
    fax->DeleteAllVariables();
    // run sets the process status, opens the fax line, and types masks into control 1459 only if
    // that control is enabled. It then presses OK and returns whether the edit was enabled. The
    // status is reset to stopped afterwards, so the second call and later tests start stopped.
    const auto run = [&](bool running, const char* masks) {
        theZelkStatus.SetProcessStatus(running ? CZelkStatus::PS_RUNNING : CZelkStatus::PS_STOPPED);
        bool editable = false;
        script.Clear();
        script.WaitFor([] { return ModalDialog() != nullptr; }).Then([&] {
            auto* edit = dynamic_cast<wxTextCtrl*>(ModalDialog()->FindWindow(1459));
            editable = edit && edit->IsEnabled();
            if (edit && editable)
                edit->ChangeValue(masks);
            Press(ModalDialog(), wxID_OK);
        });
        script.Start();
        OpenMonitorPanelLink(frame, MonitorPanelIds::kFaxFilter);
        EXPECT_TRUE(script.Finished());
        theZelkStatus.SetProcessStatus(CZelkStatus::PS_STOPPED);
        return editable;
    };
    // While running, the control is disabled, so "##" is never typed. The store must still hold
    // FillProject's mask.
    EXPECT_FALSE(run(true, "##"));
    EXPECT_TRUE(fax->GetVariables().empty()) << "a running parser keeps its masks";
    EXPECT_EQ(theProjectSettings.GetString(L"FaxNumbersMask"), L"+#?###?###?####\r\n###?####");

    // While stopped, the typed LF separator is stored as CRLF: "+##?####\n####" becomes
    // "+##?####\r\n####". The parser receives that same text as its single variable.
    EXPECT_TRUE(run(false, "+##?####\n####"));
    EXPECT_EQ(theProjectSettings.GetString(L"FaxNumbersMask"), L"+##?####\r\n####");
    ASSERT_EQ(fax->GetVariables().size(), 1u);
    EXPECT_EQ(fax->GetVariables()[0].name, L"<%MASK%>");
    EXPECT_EQ(fax->GetVariables()[0].value, L"+##?####\r\n####");
    // Both OK presses count as requests, including the one made while running, when the masks
    // could not be edited.
    EXPECT_EQ(applyRequests, 2);
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, true); // nothing to ask at exit
}
