/*
 * Tests the export dialog, with its file prompt and workbook opening replaced by FileAnswers,
 * which hands out queued paths and records filters and opened files. Helpers build a store's
 * columns from an XML scheme, pick a format through the choice control's event and read the source
 * list's files and ticks. Another helper parses CSV text. The first test checks the dialog's
 * per-source rules on hand-made stores, and the second cancels a large export. The third crawls a
 * loopback site with the real engine and compares each format with the stores' rows.
 */
#include "app/CExportDialog.h"

#include "app/CZELK3_Window.h"
#include "app/CommandIds.h"
#include "app/PromptExportFile.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "platform/CodePages.h"
#include "processing/CZelkResultsBase.h"
#include "processing/export/ExportTable.h"
#include "tests/app/AppRunner.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/OneFieldStore.h"
#include "tests/support/OpenTestProject.h"
#include "tests/support/RecordingParser.h"
#include "tests/support/WorkbookReader.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <wx/choice.h>
#include <wx/listctrl.h>

#include <filesystem>
#include <map>

namespace {

using Table = std::vector<std::vector<std::wstring>>;

// Answers the save-file questions from a list, in order; none left: cancel.
class FileAnswers
{
public:
    FileAnswers()
    {
        // Every prompt records its filter; answers are taken from the front, so they are consumed
        // in the order the dialog asks.
        SetExportFilePromptHook([this](const std::wstring&, const std::wstring& filter) {
            filters.push_back(filter);
            if (answers.empty())
                return std::optional<std::wstring>();
            std::optional<std::wstring> answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
        CExportDialog::SetOpenWorkbookHook(
            [this](const std::wstring& path) { opened.push_back(path); });
    }
    ~FileAnswers()
    {
        SetExportFilePromptHook(nullptr);
        CExportDialog::SetOpenWorkbookHook(nullptr, false);
    }

    std::vector<std::wstring> answers;
    std::vector<std::wstring> filters;
    std::vector<std::wstring> opened;
};

void SetUpColumns(CZelkResultsBase& store, const char* caption, const char* fields)
{
    pugi::xml_document scheme;
    // The fields become children of a ResultsScheme element whose window attribute is the caption,
    // e.g. <ResultsScheme window="Meta tags">; the store loads its header from that element.
    scheme.load_string(
        (std::string("<ResultsScheme window=\"") + caption + "\">" + fields + "</ResultsScheme>")
            .c_str());
    store.LoadHeaderFromXml(scheme.first_child(), 0);
}

void ChooseFormat(CExportDialog& dialog, int format)
{
    wxChoice& choice = dialog.FormatChoice();
    // Each entry's client data holds its format number, and the matching entry is selected.
    // SetSelection sends no event, so a change event is sent by hand.
    for (unsigned i = 0; i < choice.GetCount(); ++i)
        if (reinterpret_cast<std::intptr_t>(choice.GetClientData(i)) == format)
            choice.SetSelection(static_cast<int>(i));
    wxCommandEvent changed(wxEVT_CHOICE, choice.GetId());
    changed.SetEventObject(&choice);
    choice.ProcessWindowEvent(changed);
}

std::vector<std::wstring> RowFiles(CExportDialog& dialog)
{
    std::vector<std::wstring> files;
    for (long row = 0; row < dialog.SourceList().GetItemCount(); ++row)
        files.push_back(dialog.SourceList().GetItemText(row, 1).ToStdWstring());
    return files;
}

std::vector<bool> RowChecks(CExportDialog& dialog)
{
    std::vector<bool> checks;
    for (long row = 0; row < dialog.SourceList().GetItemCount(); ++row)
        checks.push_back(dialog.SourceList().IsItemChecked(row));
    return checks;
}

void SelectRow(wxListCtrl& list, long row)
{
    list.SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// The dialog exports and its worker ends.
bool Export(AppRunner& runner, CExportDialog& dialog)
{
    dialog.OnOK();
    // Waits with PumpUntil's default limit; false if the worker is still running then.
    return runner.PumpUntil([&] { return !dialog.IsExporting(); });
}

// RFC 4180 records of a CSV text.
Table ReadCsv(const std::wstring& text, wchar_t separator)
{
    // Starts with one row of one empty cell; a separator opens a new cell and CRLF opens a new
    // row.
    Table rows(1, std::vector<std::wstring>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        std::wstring& cell = rows.back().back();
        if (quoted) {
            // Inside quotes a doubled quote is one literal quote and a single quote ends the
            // quoting; "a""b",c gives the cells a"b and c.
            if (c == L'"' && i + 1 < text.size() && text[i + 1] == L'"')
                cell += L'"', ++i;
            else if (c == L'"')
                quoted = false;
            else
                cell += c;
        } else if (c == L'"') {
            quoted = true;
        } else if (c == separator) {
            rows.back().emplace_back();
        } else if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
            ++i;
            rows.emplace_back(1);
        } else {
            cell += c;
        }
    }
    // A final CRLF leaves an empty last row, which is dropped.
    if (rows.back().size() == 1 && rows.back()[0].empty())
        rows.pop_back();
    return rows;
}

// A store's rows as the exports show them: texts, the link field the page's
// URL.
Table StoreRows(CZelkResultsBase& store)
{
    Table rows;
    for (int i = 0; i < store.GetRowCount(); ++i) {
        std::vector<ExportRow> copy;
        store.CopyExportRows(i, 1, {0, 1, 2}, copy);
        // Each row is copied singly and then padded or cut to the store's field count, so every
        // row has one cell per field.
        std::vector<std::wstring> cells = copy.at(0).cells;
        cells.resize(static_cast<std::size_t>(store.GetFieldCount()));
        rows.push_back(cells);
    }
    return rows;
}

CZelkResultsBase* StoreNamed(const std::wstring& caption)
{
    // The first store with that caption, or null when none has it.
    for (CZelkResultsBase* store : CZelkMainCore::GetInstance()->GetResultsList())
        if (store->GetCaption() == caption)
            return store;
    return nullptr;
}

} // namespace

// A source's choices: a ticked store without a file starts unticked, the
// queue as its own state says; a new format renames the files, the workbook
// format empties them; every column unticked brings 409 and the first back;
// OK without a source brings 484, and two sources on one file are refused.
TEST(CExportDialog, KeepsEachSourcesChoicesAndRefusesWhatCannotBeSaved)
{
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    FileAnswers files;
    CZelkQueueBase queue;
    queue.BuildColumnSets();
    OneFieldStore emails;
    OneFieldStore meta;
    SetUpColumns(*emails.store, "E-mail addresses",
                 "<Field name=\"E-mail\" cW=\"55\"/><Field name=\"Page\" cW=\"45\"/>");
    SetUpColumns(*meta.store, "Meta tags", "<Field name=\"Name\"/><Field name=\"Content\"/>");
    queue.SetExportChecked(true);
    queue.SetExportFile(L"/data/queue.csv");
    // The queue has a file and stays ticked, while this store, ticked without a file, is expected
    // to be unticked when the dialog opens.
    emails->SetExportChecked(true); // but no file

    CExportDialog dialog(runner.App().MainWindow(), queue, {emails.store.get(), meta.store.get()});
    dialog.SetFormat(kExportCsv);
    // Row 0 is the queue, followed by the stores in the order given.
    EXPECT_EQ(RowChecks(dialog), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(emails->IsExportChecked());
    EXPECT_EQ(dialog.SourceList().GetItemText(2, 0), "Meta tags");

    files.answers = {L"/data/emails.csv"};
    // Ticking a row asks for a file; with an answer the row and the store are ticked on that file.
    dialog.SourceList().CheckItem(1, true);
    EXPECT_EQ(files.filters.back(), L"Comma separated value file (*.csv)#*.csv##");
    EXPECT_TRUE(emails->IsExportChecked());
    // No answers are left, so the prompt gives nothing and the row stays unticked.
    dialog.SourceList().CheckItem(2, true); // the question is cancelled
    EXPECT_EQ(RowChecks(dialog), (std::vector<bool>{true, true, false}));

    // Switching to ANSI text gives each file a .txt extension, and an empty file stays empty.
    ChooseFormat(dialog, kExportTextAnsi);
    EXPECT_EQ(RowFiles(dialog),
              (std::vector<std::wstring>{L"/data/queue.txt", L"/data/emails.txt", L""}));
    EXPECT_EQ(emails->GetExportFile(), L"/data/emails.txt");
    // The workbook format empties every file but keeps the ticks.
    ChooseFormat(dialog, kExportWorkbook);
    EXPECT_EQ(RowFiles(dialog), (std::vector<std::wstring>{L"", L"", L""}));
    EXPECT_EQ(RowChecks(dialog), (std::vector<bool>{true, true, false}));
    // With every file emptied, XML leaves each row unticked, the queue's own flag included.
    ChooseFormat(dialog, kExportXml);
    EXPECT_EQ(RowChecks(dialog), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(queue.IsExportChecked());

    // Selecting row 1 fills the column list with the emails store's two fields.
    SelectRow(dialog.SourceList(), 1);
    wxListCtrl& columns = dialog.ColumnList();
    ASSERT_EQ(columns.GetItemCount(), 2);
    // Unticking a column clears its exportFlag. Unticking the last one shows a message instead and
    // ticks the first column again.
    columns.CheckItem(1, false);
    EXPECT_EQ(emails->GetFields(0)[1].exportFlag, 0);
    EXPECT_TRUE(runner.Dialogs().dialogs.empty());
    columns.CheckItem(0, false);
    ASSERT_EQ(runner.Dialogs().dialogs.size(), 1u);
    EXPECT_EQ(runner.Dialogs().dialogs[0].message,
              L"At least one field must to be selected to export results.");
    EXPECT_TRUE(columns.IsItemChecked(0));
    EXPECT_EQ(emails->GetFields(0)[0].exportFlag, 1);

    // With no row ticked, OK shows a message and starts no export.
    dialog.OnOK();
    ASSERT_EQ(runner.Dialogs().dialogs.size(), 2u);
    EXPECT_EQ(runner.Dialogs().dialogs[1].message,
              L"You must to select at least one result to export.");

    // Two rows answered with the same path: OK refuses, starts no export and names the path.
    files.answers = {L"/data/same.xml", L"/data/same.xml"};
    dialog.SourceList().CheckItem(0, true);
    dialog.SourceList().CheckItem(1, true);
    dialog.OnOK();
    EXPECT_FALSE(dialog.IsExporting());
    ASSERT_EQ(runner.Dialogs().dialogs.size(), 3u);
    EXPECT_NE(runner.Dialogs().dialogs[2].message.find(L"/data/same.xml"), std::wstring::npos);
}

// An export aborted half-way shows nothing and leaves the earlier file as it
// was, with no temporary file beside it.
TEST(CExportDialog, AnAbortLeavesTheEarlierFileAndNoTemporaryFile)
{
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    FileAnswers files;
    CZelkQueueBase queue;
    queue.BuildColumnSets();
    OneFieldStore big;
    SetUpColumns(*big.store, "Big", "<Field name=\"Text\"/>");
    // 200000 rows keep the export running long enough to be cancelled midway.
    for (int i = 0; i < 200000; ++i)
        big->AddResult({L"row " + std::to_wstring(i)}, 0, nullptr, {});
    const std::wstring path = runner.Home().Path(L"out/big.csv");
    std::filesystem::create_directories(runner.Home().PathUtf8("out"));
    // This earlier content must survive the aborted export.
    ASSERT_TRUE(WriteFileAtomically(path, std::string("earlier\r\n")));

    CExportDialog dialog(runner.App().MainWindow(), queue, {big.store.get()});
    dialog.SetFormat(kExportCsv);
    files.answers = {path};
    dialog.SourceList().CheckItem(1, true);
    dialog.OnOK();
    ASSERT_TRUE(dialog.IsExporting());
    // Cancel during the export stops the worker, and the loop is pumped until it ends.
    dialog.OnCancel();
    ASSERT_TRUE(runner.PumpUntil([&] { return !dialog.IsExporting(); }));
    // One more pump lets any dialog queued by the ending worker show before the check.
    runner.Pump();
    for (const DialogRecorder::Dialog& shown : runner.Dialogs().dialogs)
        ADD_FAILURE() << "shown: " << ToUtf8(shown.title) << " / " << ToUtf8(shown.message);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, "earlier\r\n");
    // The earlier file is the only entry left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(runner.Home().PathUtf8("out")),
                            std::filesystem::directory_iterator()),
              1);
    // Back to idle: the lists work again and Cancel closes.
    EXPECT_TRUE(dialog.SourceList().IsEnabled());
    EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetLabel(), "Cancel");
}

// A crawl of a loopback site whose results hold quotes, line breaks, "é",
// a character beyond the basic plane and a formula, exported through the
// dialog in every format.
TEST(CExportDialog, ExportsACrawlsResultsInEveryFormat)
{
    LoopbackServer site("127.0.0.2");
    site.SetPage("/index.html", ToUtf8(ReadFixture("export/index.html")));
    site.SetPage("/more.html", ToUtf8(ReadFixture("export/more.html")));
    site.SetReply("/gone.html", HttpReply{403, {}, "Forbidden"});
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    FileAnswers files;
    std::wstring settings = ReadFixture("export/project.xml");
    // Every {{SITE}} in the project fixture becomes the site's origin, and 8 is the length of
    // {{SITE}}.
    for (std::size_t at; (at = settings.find(L"{{SITE}}")) != std::wstring::npos;)
        settings.replace(at, 8, FromUtf8(site.Origin()));
    const std::wstring project = runner.Home().Path(L"project.xml");
    ASSERT_TRUE(WriteFileAtomically(project, ToUtf8(settings)));
    ASSERT_TRUE(OpenTestProject(project));
    CZelkMainCore::GetInstance()->ResetResultViews();
    runner.Pump();
    CZELK3_Window& frame = *runner.App().MainWindow();
    wxCommandEvent run(wxEVT_MENU, ID_RUN);
    // The run command goes through the frame as a menu event. The status is running at once and is
    // then pumped until it stops.
    frame.ProcessWindowEvent(run);
    ASSERT_EQ(theZelkStatus.GetProcessStatus(), CZelkStatus::PS_RUNNING);
    ASSERT_TRUE(runner.PumpUntil(
        [] { return theZelkStatus.GetProcessStatus() == CZelkStatus::PS_STOPPED; }));
    CZelkResultsBase* meta = StoreNamed(L"Meta tags");
    CZelkResultsBase* emails = StoreNamed(L"E-mail addresses");
    ASSERT_TRUE(meta && emails);
    ASSERT_EQ(meta->GetRowCount(), 4);
    // The stores' own rows are what each exported format is compared with.
    const Table metaRows = StoreRows(*meta);
    const std::wstring out = runner.Home().Path(L"out/");
    std::filesystem::create_directories(runner.Home().PathUtf8("out"));

    { // CSV: an RFC 4180 reader gets the rows, a formula guarded
        ScopedEnv locale("LC_ALL", "C");
        CExportDialog dialog(&frame);
        dialog.SetFormat(kExportCsv);
        files.answers = {out + L"meta.csv"};
        dialog.SourceList().CheckItem(2, true);
        ASSERT_EQ(dialog.SourceList().GetItemText(2, 0), "Meta tags");
        ASSERT_TRUE(Export(runner, dialog));
        ASSERT_EQ(runner.Dialogs().dialogs.back().message, L"All files saved");
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(out + L"meta.csv", bytes));
        // The bytes are decoded in the ANSI code page, which is why the expected cells are changed
        // below.
        Table csv = ReadCsv(platform::DecodeBytes(platform::kCodePageAnsi, bytes), L',');
        ASSERT_EQ(csv.size(), metaRows.size() + 1);
        // The header row holds the field names, with Page last.
        EXPECT_EQ(csv[0], (std::vector<std::wstring>{L"Name", L"Content", L"Page"}));
        for (std::size_t i = 0; i < metaRows.size(); ++i) {
            std::vector<std::wstring> expected = metaRows[i];
            // In the CSV, line breaks become spaces, the character beyond the basic plane becomes
            // ?, and a =1+1 cell gains a leading apostrophe.
            for (std::wstring& cell : expected) {
                for (std::size_t at; (at = cell.find(L'\n')) != std::wstring::npos;)
                    cell[at] = L' ';
                for (std::size_t at; (at = cell.find(L'\U0001F600')) != std::wstring::npos;)
                    cell[at] = L'?';
                if (cell == L"=1+1")
                    cell = L"'=1+1";
            }
            EXPECT_EQ(csv[i + 1], expected);
        }
    }
    { // XML of the queue and a store: parses and equals them
        CExportDialog dialog(&frame);
        dialog.SetFormat(kExportXml);
        // Answers follow row order: the queue first, then Meta tags.
        files.answers = {out + L"queue.xml", out + L"meta.xml"};
        dialog.SourceList().CheckItem(0, true);
        dialog.SourceList().CheckItem(2, true);
        ASSERT_TRUE(Export(runner, dialog));
        pugi::xml_document xml;
        ASSERT_TRUE(xml.load_file((runner.Home().PathUtf8("out/meta.xml")).c_str()));
        Table parsed;
        for (pugi::xml_node item : xml.child("results").children("Item"))
            parsed.push_back({FromUtf8(item.attribute("Name").value()),
                              FromUtf8(item.attribute("Content").value()),
                              FromUtf8(item.attribute("Page").value())});
        EXPECT_EQ(parsed, metaRows);
        ASSERT_TRUE(xml.load_file((runner.Home().PathUtf8("out/queue.xml")).c_str()));
        // The queue holds three items, one for each of the site's three pages.
        EXPECT_EQ(std::distance(xml.child("queue").children("Item").begin(),
                                xml.child("queue").children("Item").end()),
                  3);
    }
    { // UTF-16 text: the mark, and the character beyond the plane as a pair
        CExportDialog dialog(&frame);
        dialog.SetFormat(kExportTextUnicode);
        files.answers = {out + L"meta.txt"};
        dialog.SourceList().CheckItem(2, true);
        ASSERT_TRUE(Export(runner, dialog));
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(out + L"meta.txt", bytes));
        EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
        EXPECT_NE(bytes.find(std::string("\x3D\xD8\x00\xDE", 4)), std::string::npos);
        // The rest after the two-byte mark decodes as UTF-16 and keeps the line-broken "café"
        // text.
        EXPECT_NE(FromUtf16LeBytes(bytes.substr(2)).find(L"caf\u00E9 on two lines"),
                  std::wstring::npos);
    }
    { // the workbook: a sheet per source, title, header, coloured queue rows
        CExportDialog dialog(&frame);
        dialog.SetFormat(kExportWorkbook);
        // All three rows are ticked, yet only one path is queued, since the workbook is a single
        // file.
        for (long row = 0; row < 3; ++row)
            dialog.SourceList().CheckItem(row, true);
        files.answers = {out + L"all.xlsx"};
        ASSERT_TRUE(Export(runner, dialog));
        EXPECT_EQ(files.filters.back(), L"Excel workbook (*.xlsx)#*.xlsx##");
        // After saving, the workbook goes to the open hook, which records its path instead of
        // opening it.
        EXPECT_EQ(files.opened, std::vector<std::wstring>{out + L"all.xlsx"});
        WorkbookReader workbook;
        ASSERT_TRUE(workbook.Open(runner.Home().PathUtf8("out/all.xlsx")));
        EXPECT_EQ(workbook.SheetNames(),
                  (std::vector<std::string>{"URL List (Queue)", "E-mail addresses", "Meta tags"}));
        auto cells = workbook.Cells(0);
        // On the queue sheet the title is in A2 and the bold, filled header in row 6, so the three
        // URLs sit in rows 7 to 9.
        EXPECT_EQ(cells["A2"].text, "Zelk 3");
        EXPECT_TRUE(cells["A6"].bold);
        EXPECT_EQ(cells["A6"].fill, "FFFFC000");
        std::map<std::string, std::string> colourOfUrl;
        for (const char* row : {"A7", "A8", "A9"})
            colourOfUrl[cells[row].text] = cells[row].fontColour;
        // The loaded page and the 403 page get different font colours.
        EXPECT_EQ(colourOfUrl[site.Url("/index.html")], "FF000000");
        EXPECT_EQ(colourOfUrl[site.Url("/gone.html")], "FFFF0000");
        cells = workbook.Cells(2);
        bool formulaAsText = false;
        for (const auto& [ref, cell] : cells)
            formulaAsText = formulaAsText || (cell.text == "=1+1" && cell.type != "n");
        EXPECT_TRUE(formulaAsText);
    }
    runner.Dialogs().answer = wxID_YES; // leave the unsaved results
    frame.Close();
    // Closing the frame after the answer ends the loop with exit code 0.
    EXPECT_EQ(runner.Run(), 0);
}
