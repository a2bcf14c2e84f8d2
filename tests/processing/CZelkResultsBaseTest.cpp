/*
 * Exercises the result store end to end. AddResult keys each row with its formula and refuses
 * repeats, filters and the script filter can veto a row, and the list-view side reads rows back
 * through GetItemText and the caption. The services object each test creates is never handed to
 * the store, yet it sees the store's work. It records pages, added and removed counts, script
 * runs, failures and marks, and its page table is what link cells read and what bulk removals
 * update. Each test declares its formula before the store, so the formula outlives it.
 */
#include "processing/CZelkResultsBase.h"

#include "engine/CZelkStatus.h"
#include "foundation/Checksums.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ListItemRequest.h"
#include "processing/CZelkMultiplexFormula.h"
#include "processing/CZelkSimpleFormula.h"
#include "tests/support/FakeListControl.h"
#include "tests/support/FakeResultStoreServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <thread>

namespace {

using StorePtr = std::unique_ptr<CZelkResultsBase, ZelkRelease>;

// Two different addresses whose CRC-32 keys are equal.
constexpr wchar_t kCollidingA[] = L"dezqv@example.com";
constexpr wchar_t kCollidingB[] = L"favcqcdj@example.com";

// Builds a store named like the e-mail result store with fieldCount columns. linkField picks the
// column that shows the row's page URL, and the tests pass -1 when none is wanted. The formula is
// passed by pointer, so it must outlive the store.
StorePtr MakeStore(int fieldCount, int linkField, CZelkFormulaBase* formula)
{
    StorePtr store(new CZelkResultsBase(L"EmailAddresses.Result", fieldCount));
    store->SetLinkField(linkField);
    store->SetFormula(formula);
    return store;
}

// Collects field 0 of each row in row order. at() throws on a row without fields instead of
// reading past it.
std::vector<std::wstring> FirstFields(const CZelkResultsBase& store)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < store.GetRowCount(); ++i)
        texts.push_back(store.GetRow(i)->fields.at(0));
    return texts;
}

// Reads one cell as the list view would. The text starts as 'stale', so a cell the store leaves
// unfilled shows up, and the expected empty texts prove the store clears it. room is the buffer
// size in characters, 260 by default.
std::wstring Cell(CZelkResultsBase& store, int row, int column, int room = 260)
{
    ListItemRequest request;
    request.row = row;
    request.column = column;
    request.wantText = true;
    request.textRoom = room;
    request.text = L"stale";
    store.GetItemText(request, 0);
    return request.text;
}

// Rejects a result whose first field equals refused. The name goes to the base class, and
// AddFilter refuses a second filter under a name already added.
struct NamedFilter : CZelkFilterBase
{
    NamedFilter(std::wstring name, std::wstring refused)
        : CZelkFilterBase(std::move(name)), refused(std::move(refused))
    {
    }
    bool RejectResult(std::uint32_t, const std::vector<std::wstring>& fields, int) override
    {
        return !fields.empty() && fields[0] == refused;
    }
    std::wstring refused;
};

} // namespace

TEST(CZelkResultsBase, KeepsOneRowPerDistinctResult)
{
    // Checked first, so the rows below prove that a repeat is found by comparing text, not by key
    // alone.
    ASSERT_EQ(Crc32OfText(kCollidingA), Crc32OfText(kCollidingB));
    const struct
    {
        const wchar_t* address;
        bool stored;
    } adds[] = {
        {L"Info@Example.com", true},
        {L"info@example.COM", false}, // the same address in other case
        {L"", false},                 // no key
        {kCollidingA, true},
        {kCollidingB, true}, // equal CRC, different address: both kept
        {kCollidingB, false},
        {L"sales@example.com", true},
    };
    FakeResultStoreServices services;
    CZelkSimpleFormula formula(L"EmailAddresses.Result.Formula");
    auto store = MakeStore(1, -1, &formula);
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED | CZelkStatus::PJS_DATA_ADDED, true);

    for (const auto& add : adds) {
        // AddResult returns 0 when nothing is stored, and otherwise the formula's key for the
        // fields.
        const auto key = store->AddResult({add.address}, 0, nullptr, L"");
        EXPECT_EQ(key != 0, add.stored) << add.address;
        if (add.stored) {
            EXPECT_EQ(key, formula.Evaluate({add.address}));
        }
    }
    EXPECT_EQ(FirstFields(*store), (std::vector<std::wstring>{L"Info@Example.com", kCollidingA,
                                                              kCollidingB, L"sales@example.com"}));
    // The two colliding addresses are stored as two rows under one key.
    EXPECT_EQ(store->GetRow(1)->key, store->GetRow(2)->key);
    // The services count each stored row, which makes four here.
    EXPECT_EQ(services.added, 4);
    EXPECT_EQ(theZelkStatus.GetProjectStatus() & CZelkStatus::PJS_DATA_ADDED,
              CZelkStatus::PJS_DATA_ADDED);

    // Removing by key takes the first row of that key only.
    EXPECT_TRUE(store->RemoveResult(store->GetRow(1)->key, true));
    EXPECT_EQ(FirstFields(*store),
              (std::vector<std::wstring>{L"Info@Example.com", kCollidingB, L"sales@example.com"}));
    // A store without a formula stores nothing.
    store->ClearFormula();
    EXPECT_EQ(store->AddResult({L"new@example.com"}, 0, nullptr, L""), 0u);
}

// With fields 0 and 1 unique, case is ignored in both, so 'KEYWORDS'/'Mail' repeats the first row.
// An empty second field gives a new key, and so does moving 'keywords' to the other field, so the
// key depends on each field's position and not only on the joined text.
TEST(CZelkResultsBase, MultiFieldKeysJoinTheUniqueFields)
{
    FakeResultStoreServices services;
    CZelkMultiplexFormula formula(L"MetaTags.Result.Formula");
    formula.SetFields({0, 1});
    auto store = MakeStore(3, -1, &formula);
    EXPECT_NE(store->AddResult({L"keywords", L"mail", L"page one"}, 0, nullptr, L""), 0u);
    EXPECT_EQ(store->AddResult({L"KEYWORDS", L"Mail", L"page two"}, 0, nullptr, L""), 0u);
    EXPECT_NE(store->AddResult({L"keywords", L"", L"page three"}, 0, nullptr, L""), 0u);
    EXPECT_NE(store->AddResult({L"", L"keywords"}, 0, nullptr, L""), 0u);
    EXPECT_EQ(store->GetRowCount(), 3);
}

TEST(CZelkResultsBase, RowsHoldExactlyTheStoresFields)
{
    FakeResultStoreServices services;
    services.AddPage(7, L"http://www.example.com/contact.html", 1);
    CZelkSimpleFormula formula(L"LinksSearch.Result.Formula");
    auto store = MakeStore(3, 1, &formula);

    // Fewer fields than the store has, then more; the link field's text is
    // never kept: it holds the page.
    ASSERT_NE(store->AddResult({L"a@example.com"}, 7, nullptr, L""), 0u);
    ASSERT_NE(store->AddResult({L"b@example.com", L"text", L"c", L"beyond"}, 7, nullptr, L""), 0u);
    ASSERT_NE(store->AddResult({L"c@example.com"}, 0, nullptr, L""), 0u);

    // Padded to three fields with empty texts. The page id is kept apart from the fields.
    const auto short_ = store->GetRow(0);
    EXPECT_EQ(short_->fields, (ResultFields{L"a@example.com", L"", L""}));
    EXPECT_EQ(short_->pageId, 7u);
    // 'text' sat in link field 1 and is dropped; 'beyond' lies past the third field and is cut
    // off.
    EXPECT_EQ(store->GetRow(1)->fields, (ResultFields{L"b@example.com", L"", L"c"}));
    // Row 3 does not exist and -1 is below range, so both give no row.
    EXPECT_FALSE(store->GetRow(3));
    EXPECT_FALSE(store->GetRow(-1));

    // A room of 5 holds four characters plus the terminator. The link column shows the URL of the
    // row's page id, and a row on page 0 shows nothing.
    const struct
    {
        int row, column, room;
        const wchar_t* text;
    } cells[] = {
        {1, 0, 260, L"b@example.com"},
        {1, 0, 5, L"b@ex"}, // cut to the room, terminator included
        {1, 2, 260, L"c"},
        {1, 3, 260, L""}, // past the field count
        {9, 0, 260, L""}, // past the rows
        {0, 1, 260, L"http://www.example.com/contact.html"},
        {2, 1, 260, L""}, // no page
    };
    for (const auto& c : cells)
        EXPECT_EQ(Cell(*store, c.row, c.column, c.room), c.text) << c.row << "," << c.column;
    EXPECT_EQ(store->GetRowJob(0)->url, L"http://www.example.com/contact.html");
    // Once the page is gone the cell is empty and GetRowJob gives nothing, so the URL is looked up
    // when read rather than copied into the row.
    services.RemovePage(7);
    EXPECT_EQ(Cell(*store, 0, 1), L"");
    EXPECT_FALSE(store->GetRowJob(0));

    // The layout stays as the rows were built.
    EXPECT_FALSE(store->SetFieldCount(2));
    EXPECT_FALSE(store->SetLinkField(-1));
    EXPECT_TRUE(store->SetFieldCount(3));
    store->RemoveAll();
    EXPECT_TRUE(store->SetFieldCount(2));
    EXPECT_TRUE(store->SetLinkField(-1));
}

TEST(CZelkResultsBase, ViewsShowTheRowCount)
{
    FakeResultStoreServices services;
    CZelkSimpleFormula formula(L"E.Formula");
    auto store = MakeStore(1, -1, &formula);
    FakeListControl control(400);
    store->AttachListCtrl(&control, nullptr, 0);
    store->SetViewCaption(L"E-mails", 0);
    store->SetColumnNames(L"E-mail", 0);
    store->InitVirtualListView(0);
    // The caption is the row count in brackets before the view caption. It is updated on each add
    // and removal, and ItemCount follows the rows.
    EXPECT_EQ(control.Caption(), L"(0) E-mails");

    store->AddResult({L"a@example.com"}, 0, nullptr, L"");
    store->AddResult({L"b@example.com"}, 0, nullptr, L"");
    EXPECT_EQ(control.Caption(), L"(2) E-mails");
    EXPECT_EQ(control.ItemCount(), 2);
    store->RemoveRows({0}, CZelkResultsBase::kRemove);
    EXPECT_EQ(control.Caption(), L"(1) E-mails");
    store->RemoveAll();
    EXPECT_EQ(control.ItemCount(), 0);
    // Detached before return, because the control is declared after the store and is destroyed
    // first.
    store->AttachListCtrl(nullptr, nullptr, 0);
}

TEST(CZelkResultsBase, FiltersAndTheScriptFilterDecide)
{
    FakeResultStoreServices services;
    CZelkSimpleFormula formula(L"E.Formula");
    auto store = MakeStore(1, -1, &formula);
    NamedFilter spam(L"filter.Spam", L"spam@example.com");
    NamedFilter twin(L"filter.Spam", L"other@example.com");
    // A null filter is refused, and so is a second filter named filter.Spam even though it refuses
    // a different address.
    EXPECT_FALSE(store->AddFilter(nullptr));
    EXPECT_TRUE(store->AddFilter(&spam));
    EXPECT_FALSE(store->AddFilter(&twin));
    const std::wstring page = L"<html>page</html>";

    EXPECT_EQ(store->AddResult({L"spam@example.com"}, 0, &page, L""), 0u);

    // Both the project setting and the store's own script are set. The setting's leading Y turns
    // into N when the script is switched off below.
    theProjectSettings.SetString(L"JScriptFilter", L"Y\vEmailAddresses.Result\vapprove();");
    store->SetJScriptFilter(L"approve();");
    // This verdict carries no error text and refuses the result, so the add that carries a page
    // text stores nothing.
    services.verdict = {true, false, L""};
    EXPECT_EQ(store->AddResult({L"refused@example.com"}, 0, &page, L""), 0u);
    // Without a page text no script runs.
    EXPECT_NE(store->AddResult({L"unchecked@example.com"}, 0, nullptr, L""), 0u);
    // Only the add that carried a page text ran the script.
    EXPECT_EQ(services.scriptRuns, 1);

    // A failing script is switched off, in the store and in the project, and
    // reported once; what follows is stored unfiltered.
    services.verdict = {false, false, L"SyntaxError: line 1"};
    // The failing run itself still refuses first@, and the single report names both the error text
    // and the store.
    EXPECT_EQ(store->AddResult({L"first@example.com"}, 0, &page, L""), 0u);
    EXPECT_FALSE(store->IsJScriptFilterOn());
    EXPECT_EQ(theProjectSettings.GetString(L"JScriptFilter"),
              L"N\vEmailAddresses.Result\vapprove();");
    ASSERT_EQ(services.Failures().size(), 1u);
    EXPECT_NE(services.Failures()[0].find(L"SyntaxError: line 1"), std::wstring::npos);
    EXPECT_NE(services.Failures()[0].find(L"EmailAddresses.Result"), std::wstring::npos);
    EXPECT_NE(store->AddResult({L"second@example.com"}, 0, &page, L""), 0u);
    // The count of 2 is the earlier run plus the failing one; second@ ran no script once the
    // filter was off.
    EXPECT_EQ(services.scriptRuns, 2);

    // A failure without an error text keeps the result.
    store->SetJScriptFilter(L"approve();");
    services.verdict = {false, false, L""};
    // With no error text the result is kept and nothing new is reported.
    EXPECT_NE(store->AddResult({L"third@example.com"}, 0, &page, L""), 0u);
    EXPECT_EQ(services.Failures().size(), 1u);

    // With the filters cleared, the address refused at the start is now stored.
    store->ClearFilters(false);
    EXPECT_NE(store->AddResult({L"spam@example.com"}, 0, &page, L""), 0u);
    // The project settings are global, so the filter setting is emptied here to keep it out of
    // later tests.
    theProjectSettings.SetString(L"JScriptFilter", L"");
}

TEST(CZelkResultsBase, BulkCommandsRemoveRowsAndFixTheirPages)
{
    // Pages: 1 and 2 on one host, 3 on another, 4 on a host that only
    // begins like the first.
    const struct
    {
        std::uint32_t id;
        const wchar_t* url;
        std::uint32_t domain;
    } pages[] = {
        {1, L"http://a.com/team/x.html", 100},
        {2, L"http://A.com/Team/y.html", 100},
        {3, L"http://b.com/team/z.html", 200},
        {4, L"http://a.com.example.org/team/w.html", 300},
    };
    // Rows: (address, page).
    const std::pair<const wchar_t*, std::uint32_t> rows[] = {
        {L"r0", 1}, {L"r1", 2}, {L"r2", 1}, {L"r3", 3}, {L"r4", 4}, {L"r5", 0},
    };
    // RemoveByPages and RemoveByDomains take row indices and remove every row on that row's page
    // or domain: row 2 is on page 1 and row 1 on domain 100. 'rows' leaves page counts at 1, while
    // the page, domain and subfolder commands bring each emptied page to 0. Index 9 and operation
    // 2 remove nothing. The subfolder prefix matches scheme, host and path regardless of case, but
    // only on a whole host.
    const struct
    {
        const char* name;
        std::function<void(CZelkResultsBase&)> command;
        std::vector<std::wstring> left;
        std::map<std::uint32_t, int> added; // page -> results added afterwards
    } cases[] = {
        {"rows", [](auto& s) { s.RemoveRows({0, 3, 9}, CZelkResultsBase::kRemove); },
         {L"r1", L"r2", L"r4", L"r5"}, {{1, 1}, {2, 1}, {3, 1}}},
        {"pages", [](auto& s) { s.RemoveByPages({2}, CZelkResultsBase::kRemove); },
         {L"r1", L"r3", L"r4", L"r5"}, {{1, 0}, {2, 1}}},
        {"domains", [](auto& s) { s.RemoveByDomains({1}, CZelkResultsBase::kRemove); },
         {L"r3", L"r4", L"r5"}, {{1, 0}, {2, 0}, {3, 1}, {4, 1}}},
        {"subfolder", [](auto& s) { s.RemoveBySubfolder(L"HTTP://a.com/team", 1); },
         {L"r3", L"r4", L"r5"}, {{1, 0}, {2, 0}, {4, 1}}},
        // The prefix's host must be the page's host, not only its beginning.
        {"subfolder of a host", [](auto& s) { s.RemoveBySubfolder(L"http://a.com", 1); },
         {L"r3", L"r4", L"r5"}, {{4, 1}}},
        {"subfolder elsewhere", [](auto& s) { s.RemoveBySubfolder(L"http://a.com/other", 1); },
         {L"r0", L"r1", L"r2", L"r3", L"r4", L"r5"}, {{1, 1}}},
        {"other operation", [](auto& s) { s.RemoveByPages({0}, 2); },
         {L"r0", L"r1", L"r2", L"r3", L"r4", L"r5"}, {{1, 1}}},
    };
    // Each case starts from new services and a new store, so the commands cannot affect one
    // another.
    for (const auto& c : cases) {
        FakeResultStoreServices services;
        for (const auto& p : pages)
            services.AddPage(p.id, p.url, p.domain, 1); // page 1 holds two rows: never below 0
        CZelkSimpleFormula formula(L"E.Formula");
        auto store = MakeStore(2, 1, &formula);
        for (const auto& [address, page] : rows)
            store->AddResult({address}, page, nullptr, L"");

        c.command(*store);
        EXPECT_EQ(FirstFields(*store), c.left) << c.name;
        // Each removed row is reported to the services once: six rows minus those left.
        EXPECT_EQ(services.removed, 6 - static_cast<int>(c.left.size())) << c.name;
        for (const auto& [page, added] : c.added)
            EXPECT_EQ(services.Page(page).i_ures, added) << c.name << " page " << page;
    }
}

TEST(CZelkResultsBase, ScanAgainSendsPagesBackAndKeepsRows)
{
    FakeResultStoreServices services;
    services.AddPage(1, L"http://a.com/", 100, 2);
    services.AddPage(2, L"http://b.com/", 200, 1);
    CZelkSimpleFormula formula(L"E.Formula");
    auto store = MakeStore(2, 1, &formula);
    store->AddResult({L"r0"}, 1, nullptr, L"");
    store->AddResult({L"r1"}, 1, nullptr, L"");
    store->AddResult({L"r2"}, 2, nullptr, L"");
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, true);

    // Scan-again keeps all three rows. Rows 0 and 1 share page 1, which is marked once and reset
    // to waiting with its link and result counts cleared.
    store->RemoveRows({0, 1}, CZelkResultsBase::kScanAgain);
    EXPECT_EQ(store->GetRowCount(), 3);
    EXPECT_EQ(services.Marks(), (std::vector<FakeResultStoreServices::Marked>{{1, 1, false, false}}));
    const ZK_JOB page = services.Page(1);
    EXPECT_EQ(page.i_lnk, 0);
    EXPECT_EQ(page.i_res, 0);
    EXPECT_EQ(page.stat, JS_WAITING);
    // Page 2 had no selected row and keeps a non-zero link count.
    EXPECT_EQ(services.Page(2).i_lnk, 3);
    EXPECT_TRUE(theZelkStatus.GetProjectStatus() & CZelkStatus::PJS_MODIFIED);
}

// Six workers each add all 2000 addresses while a reader keeps reading the last row. Exactly 2000
// adds succeed overall, so a repeat racing its first add is still refused, and the reader must
// never see an empty cell.
TEST(CZelkResultsBase, ManyWorkersAddWhileTheViewReads)
{
    FakeResultStoreServices services;
    CZelkSimpleFormula formula(L"E.Formula");
    auto store = MakeStore(1, -1, &formula);
    constexpr int kWorkers = 6;
    constexpr int kDistinct = 2000;
    std::atomic<bool> adding{true};
    std::thread view([&] {
        while (adding) {
            const int rows = store->GetRowCount();
            if (rows > 0) {
                EXPECT_FALSE(Cell(*store, rows - 1, 0).empty());
            }
        }
    });
    std::vector<std::thread> workers;
    std::atomic<int> stored{0};
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            // Every worker adds every address, in its own order and case.
            for (int i = 0; i < kDistinct; ++i) {
                // gcd(7, 2000) is 1, so i*7 mod 2000 visits every n exactly once, and w*13 only
                // shifts the start: worker 1 goes 13, 20, 27 and on.
                const int n = (i * 7 + w * 13) % kDistinct;
                std::wstring address = L"user" + std::to_wstring(n) + L"@example.com";
                // Odd workers write 'User…'; the formula ignores case by default, so these repeat
                // the lower-case addresses.
                if (w % 2)
                    address[0] = L'U';
                if (store->AddResult({address}, 0, nullptr, L""))
                    ++stored;
            }
        });
    }
    for (auto& worker : workers)
        worker.join();
    // Cleared only after every worker has joined, so the reader runs through all the adds.
    adding = false;
    view.join();
    EXPECT_EQ(stored, kDistinct);
    EXPECT_EQ(store->GetRowCount(), kDistinct);
}
