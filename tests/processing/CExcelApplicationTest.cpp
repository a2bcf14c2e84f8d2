/*
 * Writes real .xlsx files through CExcelApplication into temporary folders and reads them back
 * with WorkbookReader to check text, types, fonts and fills. The order of calls is Create with a
 * target path, then AddWorksheet or ExportTableToExcel once per sheet, then Save. A discarded
 * workbook and one whose folder is missing must both fail to save and leave the target file and
 * the temporary folder as they found them.
 */
#include "processing/export/CExcelApplication.h"

#include "foundation/TextFiles.h"
#include "processing/export/ExportRows.h"
#include "tests/support/FixedExportTable.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorkbookReader.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Counts the entries directly inside the folder, not recursively. This shows that no temporary or
// partial file was left behind.
std::size_t FileCount(const TempDir& dir)
{
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(dir.PathUtf8()),
                      std::filesystem::directory_iterator()));
}

} // namespace

TEST(CExcelApplication, WritesASheetPerSourceWithTitleHeaderAndColouredQueueRows)
{
    TempDir dir;
    // The second row holds text that looks like a formula and text that looks like a number; both
    // must be written as text.
    FixedExportTable store({L"E-mail", L"Note"},
                           {{L"a@127.0.0.2", L"two\r\nlines"}, {L"=1+1", L"+49 30 1"}});
    // The last argument gives each queue row a colour. As the checks at A7 and B8 show, 0x000000
    // comes out as FF000000 and 0xD58E53 as FF538ED5, with the byte order reversed.
    FixedExportTable queue({L"URL", L"Log"},
                           {{L"http://127.0.0.2/", L"OK"}, {L"http://127.0.0.2/r", L"Moved"}},
                           false, {0x000000, 0xD58E53});
    CExcelApplication workbook;
    ASSERT_TRUE(workbook.Create(dir.Path(L"out.xlsx")));
    ASSERT_EQ(ExportTableToExcel(store, workbook, L"E-mail addresses", nullptr, {0, 1}), S_OK);
    ASSERT_EQ(ExportTableToExcel(queue, workbook, L"URL List (Queue)", nullptr, {0, 1}), S_OK);
    ASSERT_TRUE(workbook.Save()) << testing::PrintToString(workbook.LastError());

    WorkbookReader reader;
    ASSERT_TRUE(reader.Open(dir.PathUtf8("out.xlsx")));
    EXPECT_EQ(reader.SheetNames(),
              (std::vector<std::string>{"E-mail addresses", "URL List (Queue)"}));
    auto cells = reader.Cells(0);
    // Layout as checked: the title is in A2 at 16.5 pt, the header is in row 6 and data starts in
    // row 7. Two data rows therefore end at row 8, and A9 does not exist.
    EXPECT_EQ(cells["A2"].text, "Zelk 3");
    EXPECT_DOUBLE_EQ(cells["A2"].fontSize, 16.5);
    EXPECT_EQ(cells["B6"].text, "Note");
    EXPECT_TRUE(cells["B6"].bold);
    EXPECT_EQ(cells["B6"].fill, "FFFFC000");
    EXPECT_EQ(cells["B6"].fontColour, "FF000000");
    // The CRLF inside the cell value is written as a single space.
    EXPECT_EQ(cells["B7"].text, "two lines");
    EXPECT_EQ(cells["A8"].text, "=1+1");
    // "=1+1" is stored as text, not as a number.
    EXPECT_NE(cells["A8"].type, "n");
    EXPECT_EQ(cells["B8"].text, "+49 30 1");
    EXPECT_EQ(cells.count("A9"), 0u);

    cells = reader.Cells(1);
    EXPECT_EQ(cells["A6"].text, "URL");
    EXPECT_EQ(cells["A7"].fontColour, "FF000000");
    EXPECT_EQ(cells["B8"].text, "Moved");
    EXPECT_EQ(cells["B8"].fontColour, "FF538ED5");
}

TEST(CExcelApplication, SheetNamesAreCleanedCutAndMadeUnique)
{
    TempDir dir;
    CExcelApplication workbook;
    ASSERT_TRUE(workbook.Create(dir.Path(L"names.xlsx")));
    const struct
    {
        const wchar_t* asked;
        const wchar_t* given;
    } cases[] = {
        {L"a[b]:c*?/\\d", L"abcd"},
        {L"'quoted'", L"quoted"},
        {L"[]", L"Sheet"},
        {L"Results", L"Results"},
        {L"results", L"results (2)"},
        {L"Results", L"Results (3)"},
        {L"A name far longer than thirty-one characters", L"A name far longer than thirty-o"},
        {L"A name far longer than thirty-one characters", L"A name far longer than thir (2)"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(workbook.AddWorksheet(c.asked))
            << testing::PrintToString(std::wstring(c.asked));
        EXPECT_EQ(workbook.WorksheetName(), c.given);
    }
}

TEST(CExcelApplication, AFailedOrDroppedWorkbookLeavesNoFileBehind)
{
    TempDir dir;
    TempDir scratch;
    // TMPDIR points at scratch, so any temporary file the workbook makes would land there and be
    // counted.
    ScopedEnv tmp("TMPDIR", scratch.PathUtf8());
    const std::wstring path = dir.Path(L"kept.xlsx");
    // This earlier content must still be there at the end.
    ASSERT_TRUE(WriteFileAtomically(path, std::string("earlier")));
    {
        CExcelApplication workbook;
        ASSERT_TRUE(workbook.Create(path));
        ASSERT_TRUE(workbook.AddWorksheet(L"Sheet"));
        workbook.SetValue(1, 1, L"x");
        // After Discard, Save must refuse to write and must leave the existing file untouched.
        workbook.Discard();
        EXPECT_FALSE(workbook.Save());
    }
    CExcelApplication unwritable;
    // Create succeeds even though the folder does not exist. The failure shows only at Save, which
    // also sets LastError.
    ASSERT_TRUE(unwritable.Create(dir.Path(L"no/such/folder.xlsx")));
    ASSERT_TRUE(unwritable.AddWorksheet(L"Sheet"));
    EXPECT_FALSE(unwritable.Save());
    EXPECT_FALSE(unwritable.LastError().empty());

    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, "earlier");
    // Only kept.xlsx remains in dir, and scratch is empty.
    EXPECT_EQ(FileCount(dir), 1u);
    EXPECT_EQ(FileCount(scratch), 0u);
}
