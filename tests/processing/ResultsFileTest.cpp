#include "processing/CZelkResultsBase.h"

#include "foundation/CSaveProgress.h"
#include "foundation/CZipContainer.h"
#include "foundation/TextFiles.h"
#include "processing/CZelkSimpleFormula.h"
#include "tests/support/FakeResultStoreServices.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using StorePtr = std::unique_ptr<CZelkResultsBase, ZelkRelease>;

// Fields with names a file must still carry: blanks, "(:&", a twin, a
// leading digit, and the page link.
constexpr char kScheme[] = R"(<ResultsScheme window="E-mails">
    <Field name="E-mail address"/>
    <Field name="Phone (mobile):&amp;"/>
    <Field name="Page" isurl="1"/>
    <Field name="E-mail:address"/>
    <Field name="2nd"/>
</ResultsScheme>)";

struct Store
{
    Store()
    {
        pugi::xml_document scheme;
        scheme.load_string(kScheme);
        store->LoadHeaderFromXml(scheme.first_child(), 0);
        store->SetLinkField(2);
        formula.SetField(0);
        store->SetFormula(&formula);
    }
    CZelkResultsBase* operator->() const { return store.get(); }

    CZelkSimpleFormula formula{L"Test.Result.Formula"};
    StorePtr store{new CZelkResultsBase(L"EmailAddresses", 5)};
};

ResultRow Row(std::uint32_t key, std::uint32_t page, ResultFields fields)
{
    return {key, page, std::move(fields)};
}

std::vector<ResultRow> Rows(const CZelkResultsBase& store)
{
    std::vector<ResultRow> rows;
    store.CopyRows(0, store.GetRowCount(), rows);
    return rows;
}

// Each row as one text: key, page, fields.
std::vector<std::wstring> Texts(const std::vector<ResultRow>& rows)
{
    std::vector<std::wstring> texts;
    for (const ResultRow& row : rows) {
        std::wstring text = std::to_wstring(row.key) + L"|" + std::to_wstring(row.pageId);
        for (const std::wstring& field : row.fields)
            text += L"|" + field;
        texts.push_back(text);
    }
    return texts;
}

std::string EntryBytes(const std::wstring& archive, const std::wstring& entry)
{
    CZipContainer zip;
    std::string bytes, line;
    if (!zip.Open(archive) || !zip.OpenEntry(entry))
        return "<none>";
    for (bool first = true; zip.ReadEntryData(line); first = false)
        bytes += (first ? "" : "\n") + line;
    return bytes;
}

class Cancelling : public CSaveProgress
{
    void OnProgress(int percent) override
    {
        if (percent >= 30)
            SetCancel(true);
    }
};

} // namespace

TEST(ResultsFile, RowsRoundTripPlainAndZippedByteForByte)
{
    FakeResultStoreServices services;
    Store store;
    store->AddLoadedRows({
        Row(0x8000'0001u, 0xFFFF'FFFEu,
            {L"a@b.test", L"+49 (30) 1\t2", L"", L"x&y<z>\"q\"", L"line\r\nnext"}),
        Row(42, 0, {L"\u00e9l\u00e8ve@\u00e9cole.test", L"", L"", L"", L""}),
        Row(7, 77, {L"c@d.test"}),
    });
    TempDir dir;
    const std::wstring file = dir.Path(L"shop/EmailAddresses.data.xml");
    const std::wstring archive = dir.Path(L"shop.zelkz");
    ASSERT_EQ(store->SaveXml(file, nullptr, nullptr), S_OK);
    CZipContainer zip;
    ASSERT_TRUE(zip.Create(archive));
    ASSERT_EQ(store->SaveXml(file, nullptr, &zip), S_OK);
    ASSERT_TRUE(zip.Close(false));

    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(file, bytes));
    EXPECT_EQ(bytes, GoldenBytes(L"projectfiles/EmailAddresses.data.xml", bytes));
    EXPECT_EQ(EntryBytes(archive, L"EmailAddresses.data.xml"), bytes);

    for (const bool zipped : {false, true}) {
        Store loaded;
        loaded->AddLoadedRows({Row(9, 0, {L"left@over.test"})});
        const int addedBefore = services.added;
        CZipContainer source;
        ASSERT_TRUE(!zipped || source.Open(archive));
        ASSERT_EQ(loaded->LoadXml(file, nullptr, zipped ? &source : nullptr), S_OK);
        std::vector<ResultRow> expected = Rows(*store.store);
        expected[2].fields.resize(5);
        EXPECT_EQ(Texts(Rows(*loaded.store)), Texts(expected)) << zipped;
        EXPECT_EQ(services.added - addedBefore, 3);
        // The loaded rows are known: the same result is not stored again.
        EXPECT_EQ(loaded->AddResult({L"c@d.test"}, 1, nullptr, L""), 0u);
    }
}

TEST(ResultsFile, EmptyStoresTwinsAndBrokenSources)
{
    FakeResultStoreServices services;
    TempDir dir;
    const std::wstring file = dir.Path(L"EmailAddresses.data.xml");
    Store empty;
    ASSERT_EQ(empty->SaveXml(file, nullptr, nullptr), S_OK);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(file, bytes));
    EXPECT_EQ(bytes, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                     "<zelk_results CompactMode=\"1\">\r\n<Info CompactMode=\"1\" count=\"0\"/>"
                     "\r\n</zelk_results>");

    struct Case
    {
        const char* what;
        std::string text;
        int rows;
    };
    const Case cases[] = {
        {"empty", bytes, 0},
        {"count 0 reads no rows", "<Info count=\"0\"/>\n<Item E-mail_address=\"a\" id=\"1\"/>", 0},
        {"a twin id and a broken line",
         "x\n<Info count=\"3\"/>\n<Item E-mail_address=\"a\" id=\"1\"/>\n"
         "<Item E-mail_address=\"b\" id=\"1\"/>\n<Item id=\"2\n"
         "<Item E-mail_address=\"c\" id=\"0\"/>\n<Item E-mail_address=\"d\" id=\"3\"/>",
         2},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileAtomically(file, c.text));
        Store loaded;
        EXPECT_EQ(loaded->LoadXml(file, nullptr, nullptr), S_OK) << c.what;
        EXPECT_EQ(loaded->GetRowCount(), c.rows) << c.what;
    }

    Store loaded;
    EXPECT_EQ(loaded->LoadXml(dir.Path(L"none.xml"), nullptr, nullptr), E_FAIL);
    CZipContainer zip;
    ASSERT_TRUE(zip.Open(FixturePath(L"projectfiles/earlier-flipped.zelkz")));
    EXPECT_EQ(loaded->LoadXml(L"Queue.data.xml", nullptr, &zip), E_FAIL) << "damaged entry";
    EXPECT_EQ(loaded->LoadXml(L"Phones.data.xml", nullptr, &zip), E_FAIL) << "missing entry";
}

TEST(ResultsFile, AFailedOrCancelledSaveLeavesTheOldFile)
{
    FakeResultStoreServices services;
    Store store;
    std::vector<ResultRow> rows;
    for (std::uint32_t i = 1; i <= 5000; ++i)
        rows.push_back(Row(i, 0, {L"user" + std::to_wstring(i) + L"@127.0.0.2"}));
    store->AddLoadedRows(rows);
    TempDir dir;
    const std::wstring file = dir.Path(L"EmailAddresses.data.xml");
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    Cancelling cancel;
    EXPECT_EQ(store->SaveXml(file, &cancel, nullptr), E_FAIL);
    {
        FileSizeLimit full(30000);
        EXPECT_EQ(store->SaveXml(file, nullptr, nullptr), E_FAIL);
    }
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(file, bytes));
    EXPECT_EQ(bytes, "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.PathUtf8()), fs::directory_iterator()), 1);
}
