/*
 * Drives the text and XML export writers through ExportRows over a fixed in-memory table and
 * checks the exact bytes they write. It also checks the progress percentages reported and that a
 * cancelled or failed export to disk keeps the earlier file. ExportText and ExportXml build a
 * writer whose sink appends every part to a string and returns true. They then run ExportRows over
 * the chosen columns with no progress object and return the collected bytes. RecordingProgress
 * keeps each percentage and sets cancel once a threshold is reached.
 */
#include "foundation/TextFiles.h"
#include "processing/export/ExportRows.h"
#include "processing/export/TextExportWriter.h"
#include "processing/export/XmlExportWriter.h"
#include "tests/support/FixedExportTable.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>

namespace {

using RowsTable = FixedExportTable;

std::string ExportText(ExportTable& table, const std::wstring& separator, const std::wstring& quote,
                       unsigned flags, const std::vector<int>& columns = {0, 1})
{
    std::string bytes;
    TextExportWriter writer(
        [&](std::string_view part) {
            bytes += part;
            return true;
        },
        separator, quote, flags);
    EXPECT_EQ(ExportRows(table, columns, writer, nullptr), S_OK);
    return bytes;
}

std::string ExportXml(ExportTable& table, const std::vector<int>& columns = {0, 1})
{
    std::string bytes;
    XmlExportWriter writer([&](std::string_view part) {
        bytes += part;
        return true;
    });
    EXPECT_EQ(ExportRows(table, columns, writer, nullptr), S_OK);
    return bytes;
}

// Records the percentages; cancels once cancelAt is reached.
struct RecordingProgress : CSaveProgress
{
    void OnProgress(int percent) override
    {
        sent.push_back(percent);
        // The default cancelAt of -1 never cancels. Otherwise the first percentage at or past
        // cancelAt sets cancel.
        if (cancelAt >= 0 && percent >= cancelAt)
            SetCancel(true);
    }
    std::vector<int> sent;
    int cancelAt = -1;
};

} // namespace

TEST(TextExportWriter, FormatsLayTheirBytesOutAsSpreadsheetProgramsReadThem)
{
    ScopedEnv locale("LC_ALL", "C"); // decimal point: lists take commas
    RowsTable store({L"E-mail", L"Say \"x\""},
                    {{L"", L"b"},
                     {L"caf\u00E9 \U0001F600", L" two\r\nlines\tand \"q\" "},
                     {L"=1+1", L"+49 30 1234"}});
    // In every case here é becomes one byte, the emoji a question mark, the two-line cell is
    // trimmed and flattened, and "=1+1" gains an apostrophe while "+49 30 1234" does not. The
    // empty separator becomes a comma under the C locale. Only flags 21 and 20 write the header
    // row. Under 21 inner quotes are doubled, while under 20, with a single-quote quote, they get
    // a backslash and the line break becomes \n.
    const struct
    {
        const wchar_t* separator;
        const wchar_t* quote;
        unsigned flags;
        std::string expected;
    } cases[] = {
        {L"\t", L"", 1,
         "\tb\r\n"
         "caf\xE9 ?\ttwo lines and \"q\"\r\n"
         "'=1+1\t+49 30 1234\r\n"},
        {L"", L"\"", 21,
         "\"E-mail\",\"Say \"\"x\"\"\"\r\n"
         "\"\",\"b\"\r\n"
         "\"caf\xE9 ?\",\"two lines and \"\"q\"\"\"\r\n"
         "\"'=1+1\",\"+49 30 1234\"\r\n"},
        {L";", L"'", 4 + 16,
         "'E-mail';'Say \\\"x\\\"'\r\n"
         "'';'b'\r\n"
         "'caf\xE9 ?';'two\\nlines    and \\\"q\\\"'\r\n"
         "''=1+1';'+49 30 1234'\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportText(store, c.separator, c.quote, c.flags), c.expected)
            << "flags " << c.flags;
}

TEST(TextExportWriter, QueueCellsKeepTheirTextAndUnknownColumnsAreLeftOut)
{
    // Column 7 does not exist in this two-column table and is skipped. The other columns come out
    // in the asked order, 1 then 0, and the URL keeps its inner space.
    RowsTable queue({L"URL", L"Log"}, {{L"http://127.0.0.2/ a", L"OK"}}, false);
    EXPECT_EQ(ExportText(queue, L"\t", L"", 1, {1, 7, 0}), "OK\thttp://127.0.0.2/ a\r\n");
}

TEST(TextExportWriter, UnicodeTextStartsWithItsMarkAndKeepsCharactersBeyondTheBasicPlane)
{
    RowsTable store({L"A"}, {{L"\u00E9\U0001F600"}});
    const std::string bytes = ExportText(store, L"\t", L"", 3, {0});
    // The length is passed explicitly because the expected bytes hold NULs, where a plain C string
    // would stop. The output starts with the FF FE mark.
    const std::string expected("\xFF\xFE\xE9\x00\x3D\xD8\x00\xDE\r\x00\n\x00", 12);
    EXPECT_EQ(bytes, expected); // no terminating NUL
}

TEST(XmlExportWriter, WritesOneItemLinePerRowWithTheColumnsKeyNames)
{
    RowsTable store({L"E-mail", L"Page url"}, {{L"a@b.c", L"<&\">"}, {L"x\ty\r\nz\x01\x1F", L""}});
    const std::string xml = ExportXml(store);
    // Spaces in column titles become underscores in the attribute names. <, & and " are escaped
    // while > stays. Tab, CR and LF become character references, and the other control characters
    // are left out.
    EXPECT_EQ(xml, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                   "<results CompactMode=\"1\">\r\n"
                   "\t<Item E-mail=\"a@b.c\" Page_url=\"&lt;&amp;&quot;>\"/>\r\n"
                   "\t<Item E-mail=\"x&#09;y&#13;&#10;z\" Page_url=\"\"/>\r\n"
                   "</results>");

    pugi::xml_document parsed;
    // Parsing the output back shows that the references turn into the original tab, CR and LF.
    ASSERT_TRUE(parsed.load_string(xml.c_str(), pugi::parse_default | pugi::parse_declaration));
    const pugi::xml_node second = parsed.child("results").child("Item").next_sibling("Item");
    EXPECT_STREQ(second.attribute("E-mail").value(), "x\ty\r\nz");
}

TEST(XmlExportWriter, AnEmptyQueueGivesTheRootAlone)
{
    RowsTable queue({L"URL"}, {}, false);
    // This table, built with false, writes a root element named queue instead of results. With no
    // rows, only the opening and closing tags remain.
    EXPECT_EQ(
        ExportXml(queue, {0}),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<queue>\r\n</queue>");
}

TEST(ExportRows, ProgressRisesOnceForEachPercentAndEndsAtAHundred)
{
    std::vector<std::vector<std::wstring>> rows(1000, {L"x"});
    RowsTable table({L"A"}, rows);
    RecordingProgress progress;
    std::string bytes;
    TextExportWriter writer([&](std::string_view part) { return bytes += part, true; }, L"\t", L"",
                            0);
    ASSERT_EQ(ExportRows(table, {0}, writer, &progress), S_OK);
    // 1,000 rows give exactly 101 reports, 0 through 100 in order, with no percentage repeated or
    // skipped.
    ASSERT_EQ(progress.sent.size(), 101u);
    for (int i = 0; i < 101; ++i)
        EXPECT_EQ(progress.sent[static_cast<std::size_t>(i)], i);
}

TEST(ExportRows, AnAbortedOrFailedExportLeavesTheEarlierFileAsItWas)
{
    TempDir dir;
    const std::wstring path = dir.Path(L"out.csv");
    ASSERT_TRUE(WriteFileAtomically(path, std::string("earlier file")));
    std::vector<std::vector<std::wstring>> rows(5000, {L"row"});
    RowsTable table({L"A"}, rows);

    RecordingProgress progress;
    progress.cancelAt = 50;
    EXPECT_EQ(ExportTableToText(table, path, &progress, L"", L"\"", {0}, 21), E_FAIL);
    // The cancel at 50 makes the export return E_FAIL, and the last percentage reported afterwards
    // is 0.
    EXPECT_EQ(progress.sent.back(), 0);
    // A missing target directory makes the XML export fail without creating anything.
    EXPECT_EQ(ExportTableToXml(table, dir.Path(L"missing/out.xml"), nullptr, {0}), E_FAIL);

    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, "earlier file");
    // Only out.csv remains in the directory, so neither failed export left a side file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.PathUtf8()),
                            std::filesystem::directory_iterator()),
              1);

    // A successful export does replace the earlier file.
    EXPECT_EQ(ExportTableToXml(table, path, nullptr, {0}), S_OK);
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes.substr(bytes.size() - 10), "</results>");
}
