// The scan settings pages: anti-flood limits, the two domain lists, the URL,
// MIME and document filters, the pre-processing rules with their editor and
// the replacement rules; what each accepts, refuses and stores.
#include "config/CMimeTypeFilter.h"
#include "config/CPreProcessRuleEdit.h"
#include "config/ST_AntiSpam.h"
#include "config/ST_BlackList.h"
#include "config/ST_Exclusion.h"
#include "config/ST_IgnoreDomains.h"
#include "config/ST_Replacement.h"
#include "config/RunDomainPages.h"
#include "config/ST_SpamTrap.h"
#include "engine/AppSettingsDefaults.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "engine/ZK_JOB.h"
#include "filters/CDomainIgnoreFilter.h"
#include "foundation/Checksums.h"
#include "foundation/GlobalSettings.h"
#include "tests/config/PageRig.h"

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ScanSettingsPages = PageRig;

// Joins the first columns of each row with "|", so a whole row compares as one string, e.g.
// "a.example|5|10|2".
std::vector<std::wstring> Rows(wxListCtrl* list, int columns)
{
    std::vector<std::wstring> rows;
    for (long item = 0; item < list->GetItemCount(); ++item) {
        std::wstring row;
        for (int column = 0; column < columns; ++column)
            row += (column ? L"|" : L"") + list->GetItemText(item, column).ToStdWstring();
        rows.push_back(row);
    }
    return rows;
}

// The entries of a list text, in any order.
std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    // The bound is start <= size, so an empty text yields one empty entry and a text ending in a
    // newline yields a trailing empty one. Sorting then lets two list texts compare equal whatever
    // their row order.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(L'\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Adds the selected state without clearing other rows, so a caller that needs a single selection
// must clear the rest first.
void SelectRow(wxListCtrl* list, long row)
{
    list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// Builds one stored domain-list line: the host, reasons, level and the CRC-32 of the host text,
// separated by tabs. The cast to std::int32_t makes the checksum print as a signed decimal.
std::wstring Entry(const std::wstring& domain, int reasons, int level)
{
    const std::wstring host = domain;
    return host + L"\t" + std::to_wstring(reasons) + L"\t" + std::to_wstring(level) + L"\t" +
           std::to_wstring(static_cast<std::int32_t>(Crc32OfText(host)));
}

} // namespace

TEST_F(ScanSettingsPages, AntiFloodRowsAreCheckedAndTheDefaultRowStays)
{
    store.SetBool(L"UseAntispam", false);
    store.SetString(L"AntiSpamList", L"a.example\t5\t10\t2"); // no default row
    auto* page = Build(new ST_AntiSpam());
    auto* list = Get<wxListCtrl>(ST_AntiSpam::kList);
    // The stored list had no default row, so loading puts "< default >" first with 10, 15 and 0,
    // ahead of the stored row.
    EXPECT_EQ(Rows(list, 4),
              (std::vector<std::wstring>{L"< default >|10|15|0", L"a.example|5|10|2"}));
    // Ticks the anti-flood box, which was stored off; SaveSettings later stores it on.
    Click(ST_AntiSpam::kUseAntispam);

    const struct
    {
        const wchar_t* domain;
        const wchar_t* requests;
        const wchar_t* period;
        const wchar_t* message; // empty: added
    } cases[] = {
        {L"", L"5", L"5", L"ERROR:\nDomain name cannot be empty"},
        {L"b.example", L"5", L"0", L"ERROR:\nTime period cannot be less than 1 sec"},
        {L"b.example", L"0", L"5", L"ERROR:\nNum of requests cannot be less than 1"},
        {L"b\texample", L"5", L"5", L"Incorrect domain syntax used. Please read manual."},
        {L"user@b.example", L"5", L"5", L"Incorrect domain syntax used. Please read manual."},
        {L"https://B.Example/page.html", L"7", L"9", L""},
    };
    // AddOrUpdate(-1) adds a new row and returns true only when no message is shown. Only the last
    // case passes: its URL is reduced to the lower-case host "b.example", with 0 in the last
    // column.
    for (const auto& c : cases) {
        Type(ST_AntiSpam::kDomain, c.domain);
        Type(ST_AntiSpam::kRequests, c.requests);
        Type(ST_AntiSpam::kPeriod, c.period);
        EXPECT_EQ(page->AddOrUpdate(-1), *c.message == 0) << c.domain;
        EXPECT_EQ(TakeMessages(), *c.message ? std::vector<std::wstring>{c.message}
                                             : std::vector<std::wstring>{})
            << c.domain;
    }
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(Rows(list, 4).back(), L"b.example|7|9|0");

    // The default row: numbers change, the name and the row stay.
    SelectRow(list, 0);
    page->ShowSelectedRow();
    // For the default row the domain box is disabled, so only its numbers can change.
    EXPECT_FALSE(Get<wxTextCtrl>(ST_AntiSpam::kDomain)->IsEnabled());
    Type(ST_AntiSpam::kRequests, L"30");
    // AddOrUpdate(0) rewrites row 0 in place rather than adding a row.
    EXPECT_TRUE(page->AddOrUpdate(0));
    page->DeleteSelectedRow();
    EXPECT_EQ(Rows(list, 4).front(), L"< default >|30|15|0");
    // Rows are saved in list order, the default row first, each as tab-separated fields joined by
    // "\n".
    page->SaveSettings();
    EXPECT_EQ(store.GetString(L"AntiSpamList"),
              L"< default >\t30\t15\t0\na.example\t5\t10\t2\nb.example\t7\t9\t0");
    EXPECT_TRUE(store.GetBool(L"UseAntispam"));
}

TEST_F(ScanSettingsPages, AnOfferedSiteIsReadyToAddWithTheLimitsOn)
{
    store.SetBool(L"UseAntispam", false);
    auto* page = new ST_AntiSpam();
    // The site is set before Build, so the page opens with it in the domain box and the limits box
    // ticked, although the store says off.
    page->m_strDomain = L"127.0.0.3";
    Build(page);
    EXPECT_TRUE(Get<wxCheckBox>(ST_AntiSpam::kUseAntispam)->GetValue());
    EXPECT_EQ(Get<wxTextCtrl>(ST_AntiSpam::kDomain)->GetValue(), "127.0.0.3");
    EXPECT_FALSE(Get<wxWindow>(ST_AntiSpam::kUpdate)->IsEnabled());
    EXPECT_TRUE(Get<wxWindow>(ST_AntiSpam::kAdd)->IsEnabled());
}

TEST_F(ScanSettingsPages, DomainAddsAreCheckedAndStoredWithTheirReasons)
{
    const std::wstring server = Entry(L"server.example", 1, 0);
    // Three stored entries with reasons 1, 2 and 64; the one with 64 is not listed in application
    // mode.
    store.SetString(L"IgnoreDomains", server + L"\n" + Entry(L"mine.example", 2, 0) + L"\n" +
                                          Entry(L"project.example", 64, 0));
    auto* page = Build(new ST_IgnoreDomains());
    auto* list = Get<wxListCtrl>(ST_IgnoreDomains::kList);
    EXPECT_EQ(list->GetItemCount(), 2) << "application mode shows application entries";
    // The queue-filter box is hidden in application mode; in project mode it is shown.
    EXPECT_FALSE(Get<wxWindow>(ST_IgnoreDomains::kFilterQueue)->IsShown());

    const struct
    {
        const wchar_t* typed;
        const wchar_t* message;
    } cases[] = {
        {L"*.Example.COM.", L""},
        {L"example.com", L"This domain already exists in ignore list."},
        {L"a.example/x", L"Incorrect domain syntax used. Please read manual."},
        {L"a.example:80", L"Incorrect domain syntax used. Please read manual."},
        {L"a example", L"Incorrect domain syntax used. Please read manual."},
        {L"user@a.example", L"Incorrect domain syntax used. Please read manual."},
        {L"%41.example", L"Incorrect domain syntax used. Please read manual."},
        {L"", L"Incorrect domain syntax used. Please read manual."},
    };
    for (const auto& c : cases) {
        // The subdomains box is unticked before each add, so only a "*." typed into the text asks
        // for subdomains.
        Click(ST_IgnoreDomains::kSubdomains, false);
        Type(ST_IgnoreDomains::kDomain, c.typed);
        // "*.Example.COM." is accepted as "*.example.com", lower-cased and without the trailing
        // dot. "example.com" is then refused as a duplicate, so the comparison ignores the "*."
        // prefix.
        EXPECT_EQ(page->Add(), *c.message == 0) << c.typed;
        EXPECT_EQ(TakeMessages(), *c.message ? std::vector<std::wstring>{c.message}
                                             : std::vector<std::wstring>{})
            << c.typed;
    }
    EXPECT_EQ(Rows(list, 1).back(), L"*.example.com");
    Click(ST_IgnoreDomains::kSubdomains, false);
    Type(ST_IgnoreDomains::kDomain, L"*.Sub.Example.ORG");
    // After the add, the box shows the host without "*." and the subdomains box is ticked, showing
    // that the prefix was turned into that option.
    EXPECT_TRUE(page->Add());
    EXPECT_EQ(Get<wxTextCtrl>(ST_IgnoreDomains::kDomain)->GetValue(), "sub.example.org");
    EXPECT_TRUE(Get<wxCheckBox>(ST_IgnoreDomains::kSubdomains)->GetValue());

    SelectRow(list, 0); // the server entry
    // The entry stored with reasons 1 refuses deletion.
    EXPECT_FALSE(page->DeleteSelected());
    EXPECT_EQ(TakeMessages(), std::vector<std::wstring>{L"Server settings cannot be deleted."});
    // A row between others goes, and only it.
    SelectRow(list, 1);
    ASSERT_EQ(list->GetItemText(1), "mine.example");
    EXPECT_TRUE(page->DeleteSelected());
    EXPECT_EQ(Rows(list, 1), (std::vector<std::wstring>{L"server.example", L"*.example.com",
                                                         L"*.sub.example.org"}));
    // The saved text keeps the server line as loaded and writes the new entries with reasons 2 and
    // levels 2 and 3. mine.example is gone, and project.example (reasons 64) is not written.
    page->SaveSettings();
    EXPECT_EQ(Lines(store.GetString(L"IgnoreDomains")),
              Lines(server + L"\n" + Entry(L"example.com", 2, 2) + L"\n" +
                    Entry(L"sub.example.org", 2, 3)))
        << "project entries of the loaded text are not the application's";
}

TEST_F(ScanSettingsPages, ProjectModeLaysTheChangesOverTheLiveLists)
{
    CZelkSettings application, project;
    const std::wstring server = Entry(L"server.example", 1, 0);
    application.SetString(L"BlockDomains", server);
    project.SetString(L"BlockDomains", Entry(L"old.example", 64, 0));
    store.SetString(L"BlockDomains", project.GetString(L"BlockDomains"));
    // Project mode is configured through fields set before Build: which keys to use, that it is
    // not application mode, the application's list as global text and a URL whose host is offered.
    auto* page = new ST_IgnoreDomains(606);
    page->m_strGlobalKey = L"BlockDomainsGlobal";
    page->m_strListKey = L"BlockDomains";
    page->m_bApplicationMode = false;
    page->m_strGlobalText = application.GetString(L"BlockDomains");
    page->m_strUrl = L"http://127.0.0.3/page.html";
    Build(page);
    auto* list = Get<wxListCtrl>(ST_IgnoreDomains::kList);
    // Rows from both texts are listed: the server entry from the global text and old.example from
    // the store.
    EXPECT_EQ(list->GetItemCount(), 2) << "both lists";
    EXPECT_TRUE(Get<wxWindow>(ST_IgnoreDomains::kFilterQueue)->IsShown());
    EXPECT_EQ(Get<wxTextCtrl>(ST_IgnoreDomains::kDomain)->GetValue(), "127.0.0.3");

    Click(ST_IgnoreDomains::kSubdomains, false);
    EXPECT_TRUE(page->Add());
    EXPECT_FALSE(page->Add());
    EXPECT_EQ(TakeMessages(),
              std::vector<std::wstring>{L"This domain already exists in ignore list."})
        << "the same text on the block list";
    // Selects the server entry, which cannot be moved to the application list.
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemText(row) == "server.example")
            SelectRow(list, row);
    EXPECT_FALSE(page->MoveSelectedToApplication());
    EXPECT_EQ(TakeMessages(),
              std::vector<std::wstring>{L"You cannot change server settings, sorry."});
    for (long row = 0; row < list->GetItemCount(); ++row) {
        // Clears every selection first, because SelectRow only adds to it; then only old.example
        // is selected for the move.
        list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        if (list->GetItemText(row) == "old.example")
            SelectRow(list, row);
    }
    EXPECT_TRUE(page->MoveSelectedToApplication());
    page->SaveSettings();
    EXPECT_EQ(store.GetString(L"BlockDomains"), project.GetString(L"BlockDomains"))
        << "project mode writes nothing into its store";
    // The global key is neither set nor given a default.
    EXPECT_FALSE(store.HasDefault(L"BlockDomainsGlobal"));
    EXPECT_TRUE(store.GetString(L"BlockDomainsGlobal").empty());

    // The crawl listed a domain meanwhile: it stays.
    project.SetString(L"BlockDomains", project.GetString(L"BlockDomains") + L"\n" +
                                           Entry(L"rule.example", 128, 0));
    page->ApplyChanges(application, project);
    EXPECT_EQ(Lines(application.GetString(L"BlockDomains")),
              Lines(server + L"\n" + Entry(L"old.example", 2, 0)));
    EXPECT_EQ(Lines(project.GetString(L"BlockDomains")),
              Lines(Entry(L"127.0.0.3", 64, 0) + L"\n" + Entry(L"rule.example", 128, 0)));
}

TEST_F(ScanSettingsPages, ReplacementRulesKeepEveryColumnThroughSaves)
{
    // Two rules of five tab-separated columns, some of them empty or a single space; the store
    // must get them back unchanged.
    const std::wstring rules = L"*\t [at] \t\tY\t \nhttp://127.0.0.2/\tfoo\tbar\t \tY";
    store.SetBool(L"UseReplacement", true);
    store.SetString(L"ReplacementList", rules);
    // Three load-save cycles in a row: each page is built from the text the previous one saved, so
    // any column that shifts or is trimmed shows up.
    for (int cycle = 0; cycle < 3; ++cycle) {
        auto* page = Build(new ST_Replacement());
        EXPECT_EQ(Get<wxListCtrl>(ST_Replacement::kList)->GetItemCount(), 2);
        page->SaveSettings();
        EXPECT_TRUE(page->ValidateSettings());
        EXPECT_EQ(store.GetString(L"ReplacementList"), rules) << cycle;
        page->Destroy();
        runner.Pump();
    }
    auto* page = Build(new ST_Replacement());
    const struct
    {
        const wchar_t* url;
        const wchar_t* search;
        bool regExp;
        const wchar_t* message;
    } cases[] = {
        {L" ", L"x", false, L"ERROR:\nURL(path) cannot be empty"},
        {L"*", L"", false, L"ERROR:\nReplacement string cannot be empty"},
        {L"*", L"a\tb", false,
         L"ERROR:\nThe URL, the string and the replacement cannot hold tabs or line breaks."},
        {L"*", L"(unclosed", true, L"ERROR:\nThe regular expression cannot be used:\n/(unclosed/i"},
        {L"*", L"(closed)", true, L""},
    };
    for (const auto& c : cases) {
        Type(ST_Replacement::kUrl, c.url);
        Type(ST_Replacement::kSearch, c.search);
        // The replacement is left empty in every case; that alone is not refused, as the last case
        // shows.
        Type(ST_Replacement::kReplacement, L"");
        Click(ST_Replacement::kRegExp, c.regExp);
        // The regular-expression case's message shows the pattern wrapped as "/…/i". Only
        // "(closed)" is added, giving 3 rows.
        EXPECT_EQ(page->AddOrUpdate(-1), *c.message == 0) << c.search;
        EXPECT_EQ(TakeMessages(), *c.message ? std::vector<std::wstring>{c.message}
                                             : std::vector<std::wstring>{})
            << c.search;
    }
    EXPECT_EQ(Get<wxListCtrl>(ST_Replacement::kList)->GetItemCount(), 3);
}

TEST_F(ScanSettingsPages, PreProcessingRulesSurviveSavesAndServerRulesStay)
{
    const std::wstring server = L"Server rule\tN\t\t6\t1\tY\tN";
    const std::wstring mine = L"Mine\tN\tcasino&bonus\t1\t2\tY\tY";
    // The middle line is the only one with Y in its second column; it is neither listed nor saved
    // back.
    store.SetString(L"SpamTrapSettings",
                    server + L"\nGone\tY\tx\t6\t0\tY\tY\n" + mine);
    for (int cycle = 0; cycle < 3; ++cycle) {
        auto* page = Build(new ST_SpamTrap());
        auto* list = Get<wxListCtrl>(ST_SpamTrap::kList);
        EXPECT_EQ(Rows(list, 2), (std::vector<std::wstring>{
                                     L"Server rule|Add document domain to ignore list",
                                     L"Mine|Add domain to blacklist"}));
        page->SaveSettings();
        EXPECT_EQ(store.GetString(L"SpamTrapSettings"), server + L"\n" + mine) << cycle;
        page->Destroy();
        runner.Pump();
    }

    auto* page = Build(new ST_SpamTrap());
    auto* list = Get<wxListCtrl>(ST_SpamTrap::kList);
    SelectRow(list, 0);
    // Row 0 is the server rule, and deleting it is refused.
    page->DeleteSelectedRule();
    EXPECT_EQ(TakeMessages(),
              std::vector<std::wstring>{L"This rule cannot be deleted. You can only disable it."});
    EXPECT_EQ(list->GetItemCount(), 2);
    // Unchecking it disables it; the final saved text shows this as N in its sixth column.
    list->CheckItem(0, false);

    // Of a server rule the editor offers the action only.
    std::vector<bool> nameEnabled;
    // The editor runner replaces the modal run. This one loads the editor, records whether the
    // name box is enabled and cancels, so nothing changes.
    page->SetEditorRunner([&](CPreProcessRuleEdit& editor) {
        editor.Load();
        nameEnabled.push_back(editor.FindWindow(CPreProcessRuleEdit::kName)->IsEnabled());
        return wxID_CANCEL;
    });
    page->EditRule();
    EXPECT_EQ(nameEnabled, std::vector<bool>{false});

    // A new rule: refused while empty or no formula, then added.
    std::vector<std::wstring> texts = {L"", L"&|", L"spam"};
    // Tries each search text in turn under the name "New" and returns OK at the first one Accept
    // takes. "" and "&|" each raise a message; "spam" is accepted.
    page->SetEditorRunner([&](CPreProcessRuleEdit& editor) {
        editor.Load();
        for (const std::wstring& text : texts) {
            static_cast<wxTextCtrl*>(editor.FindWindow(CPreProcessRuleEdit::kName))
                ->ChangeValue(L"New");
            static_cast<wxTextCtrl*>(editor.FindWindow(CPreProcessRuleEdit::kSearch))
                ->ChangeValue(text);
            if (editor.Accept())
                return wxID_OK;
        }
        return wxID_CANCEL;
    });
    page->AddRule();
    const std::vector<std::wstring> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    // Only the first message's text is checked here.
    EXPECT_EQ(messages[0], L"Error: Rule name and Search string cannot be empty.");
    page->SaveSettings();
    // The new rule is appended after the existing ones, with N in its second column and 6, 0, Y
    // and Y in the last four.
    EXPECT_EQ(store.GetString(L"SpamTrapSettings"),
              L"Server rule\tN\t\t6\t1\tN\tN\n" + mine + L"\nNew\tN\tspam\t6\t0\tY\tY");
}

TEST_F(ScanSettingsPages, MimeResetStoresTheRegisteredDefault)
{
    store.SetString(L"MIMEAllowed", L"");
    auto* page = Build(new CMimeTypeFilter());
    auto* list = Get<wxListCtrl>(CMimeTypeFilter::kList);
    // An empty stored value still lists every registered type, and saving it stores one N per row.
    ASSERT_EQ(list->GetItemCount(), 448);
    page->SaveSettings();
    EXPECT_EQ(store.GetString(L"MIMEAllowed"), std::wstring(448, L'N'));
    Click(CMimeTypeFilter::kEnable, true);
    wxCommandEvent reset(wxEVT_BUTTON, CMimeTypeFilter::kReset);
    // Sends the button event straight to the Reset control; the enable box was ticked first.
    Get<wxWindow>(CMimeTypeFilter::kReset)->ProcessWindowEvent(reset);
    page->SaveSettings();
    EXPECT_EQ(store.GetString(L"MIMEAllowed"), DefaultMimeAllowed());
}

TEST_F(ScanSettingsPages, ListsKeepTheirLineBreaksAndTheSizeFitsTheDownload)
{
    store.SetString(L"BlackListContains", L"*logout*\r\n\r\n*logoff*");
    store.SetBool(L"UseBlacklistContains", false);
    auto* urls = Build(new ST_BlackList());
    EXPECT_FALSE(Get<wxTextCtrl>(ST_BlackList::kContains)->IsEnabled());
    // The stored CRLF breaks are shown as LF, including the empty line between the two entries.
    EXPECT_EQ(Get<wxTextCtrl>(ST_BlackList::kContains)->GetValue(), "*logout*\n\n*logoff*");
    Type(ST_BlackList::kContains, L"\n*logout*\n\n*logoff*\n \n");
    urls->SaveSettings();
    // Leading and trailing blank lines, and the line holding only a space, are dropped. The inner
    // empty line stays, and LF becomes CRLF again.
    EXPECT_EQ(store.GetString(L"BlackListContains"), L"*logout*\r\n\r\n*logoff*");
    urls->Destroy();
    runner.Pump();

    store.SetBool(L"UseDocumentSizeLimit", true);
    auto* documents = Build(new ST_Exclusion());
    for (const auto& [typed, accepted] :
         std::vector<std::pair<const wchar_t*, bool>>{{L"500", true},
                                                      {L"4194303", true},
                                                      {L"4194304", false},
                                                      {L"", false}}) {
        Type(ST_Exclusion::kSizeLimit, typed);
        // LeavePage returns false when the size is refused: 4194303 is accepted, while 4194304 and
        // an empty box are not. TakeMessages clears any error shown before the next try.
        EXPECT_TRUE(documents->LeavePage(1) == accepted) << typed;
        TakeMessages();
    }
    // Ticking scan-only-type enables the wanted-type controls and disables the excluded-types
    // list.
    Click(ST_Exclusion::kScanOnlyType);
    EXPECT_TRUE(Get<wxWindow>(ST_Exclusion::kOnlyTypes)->IsEnabled());
    EXPECT_TRUE(Get<wxWindow>(ST_Exclusion::kAllowWithoutType)->IsEnabled());
    EXPECT_FALSE(Get<wxWindow>(ST_Exclusion::kExcludedTypes)->IsEnabled());
}

namespace {

// Works a page shown alone in place of the user, then answers its dialog.
class PageWorker : public wxModalDialogHook
{
public:
    // Called for each modal dialog. Because Enter returns its value instead of wxID_NONE,
    // ShowModal returns that value without showing the dialog.
    std::function<int(wxDialog*)> work;

protected:
    int Enter(wxDialog* dialog) override { return work(dialog); }
    void Exit(wxDialog*) override {}
};

// Returns the first direct child that is a domain-list page, or nullptr, in which case the worker
// cancels.
ST_IgnoreDomains* DomainPageOf(wxDialog* dialog)
{
    for (wxWindow* child : dialog->GetChildren())
        if (auto* page = dynamic_cast<ST_IgnoreDomains*>(child))
            return page;
    return nullptr;
}

} // namespace

TEST_F(ScanSettingsPages, BlockingAQueueRowsHostFiltersItsWaitingLinksAndKeepsTheCrawlsEntries)
{
    CZelkMainCore* core = CZelkMainCore::GetInstance();
    ASSERT_NE(core, nullptr);
    CZelkQueueBase& queue = core->GetQueue();
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_NO_PROJECT, true); // a project is open
    const std::wstring server = Entry(L"server.example", 1, 0);
    theAppSettings.SetString(L"BlockDomains", server);
    theProjectSettings.SetString(L"BlockDomains", L"");
    for (const wchar_t* url : {L"http://127.0.0.2/a", L"http://127.0.0.3/a", L"http://127.0.0.3/b",
                               L"http://127.0.0.4/a"}) {
        auto job = std::make_unique<ZK_JOB>();
        job->url = url;
        queue.AddItem(job, JS_WAITING);
    }
    const std::wstring crawlEntry = Entry(L"rule.example", 128, 0);

    // The rig's own dialog hook is taken off so that PageWorker answers the page; it is registered
    // again once both runs are done.
    runner.Dialogs().Unregister();
    PageWorker worker;
    const auto runPage = [&](int answer) {
        // answer is captured by value, so each run returns the answer it was started with.
        worker.work = [&, answer](wxDialog* dialog) -> int {
            ST_IgnoreDomains* page = DomainPageOf(dialog);
            if (!page)
                return wxID_CANCEL;
            ClickControl(page->FindWindow(ST_IgnoreDomains::kFilterQueue), true);
            page->Add(); // the row's host without its port, offered
            // The crawl lists a domain while the page is open.
            theProjectSettings.SetString(L"BlockDomains", crawlEntry);
            return answer;
        };
        // The URL carries port 8080; the page offers its host without it. The result is false for
        // the cancelled run and true for the OK one.
        return RunDomainListPage(DomainList::Block, L"http://127.0.0.3:8080/a", nullptr);
    };
    worker.Register();
    // A cancelled run writes nothing: the project list holds only what the crawl wrote, and all
    // four links still wait.
    EXPECT_FALSE(runPage(wxID_CANCEL));
    EXPECT_EQ(theProjectSettings.GetString(L"BlockDomains"), crawlEntry);
    EXPECT_EQ(queue.GetCount(), 4);
    EXPECT_TRUE(runPage(wxID_OK));
    worker.Unregister();
    runner.Dialogs().Register();

    EXPECT_EQ(Lines(theProjectSettings.GetString(L"BlockDomains")),
              Lines(Entry(L"127.0.0.3", 64, 4) + L"\n" + crawlEntry));
    EXPECT_EQ(theAppSettings.GetString(L"BlockDomains"), server);
    for (CZelkSettings* store : {&theProjectSettings, &theAppSettings})
        EXPECT_TRUE(store->GetString(L"BlockDomainsGlobal").empty());
    EXPECT_TRUE(runner.PumpUntil([&] { return queue.GetCount() == 2; }))
        << "the blocked host's waiting links leave the queue";
    queue.ClearQueue();
    // No project left to ask about when the program ends.
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, true);
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_NO_PROJECT, false);
}
