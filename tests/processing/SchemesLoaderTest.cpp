// Reading the schemes document into registered stores, formulas and parsers,
// and refusing faulty documents with a text that says why.
#include "processing/SchemesLoader.h"

#include "engine/CZelkManagerBase.h"
#include "engine/CZelkStatus.h"
#include "processing/CZelkMultiplexFormula.h"
#include "processing/CZelkRegExpParser.h"
#include "processing/CZelkResultsBase.h"
#include "processing/CZelkSimpleFormula.h"
#include "tests/support/RecordingParser.h"

#include <gtest/gtest.h>

namespace {

class SchemesLoaderTest : public testing::Test
{
protected:
    void SetUp() override { theZelkManager.DeleteAll(); }
    void TearDown() override { theZelkManager.DeleteAll(); }

    template <class T> static T* Find(const std::wstring& name)
    {
        T* object = nullptr;
        theZelkManager.Lookup(name, object);
        return object;
    }

    static std::wstring KeyText(const std::wstring& formula, const ResultFields& fields)
    {
        const CZelkFormulaBase* found = Find<CZelkFormulaBase>(formula);
        return found ? found->KeyText(fields) : L"(no formula)";
    }
};

TEST_F(SchemesLoaderTest, ValidDocumentRegistersStoresFormulasAndParsers)
{
    std::wstring failure;
    ASSERT_TRUE(LoadAllSchemes(ReadFixture("schemes/valid.xml"), &failure)) << failure;
    EXPECT_EQ(failure, L"");

    CZelkResultsBase* emails = Find<CZelkResultsBase>(L"Emails.Result");
    ASSERT_TRUE(emails);
    EXPECT_EQ(emails->GetFieldCount(), 2);
    EXPECT_EQ(emails->GetLinkField(), 1);
    EXPECT_TRUE(Find<CZelkSimpleFormula>(L"Emails.Result.Formula"));
    EXPECT_EQ(emails->GetFormula(), Find<CZelkFormulaBase>(L"Emails.Result.Formula"));
    EXPECT_EQ(KeyText(L"Emails.Result.Formula", {L"A@B.example"}), L"a@b.example");

    // Unique fields 0 and 2, the case flag taken from either.
    ASSERT_TRUE(Find<CZelkMultiplexFormula>(L"PhoneNumbers.Result.Formula"));
    EXPECT_EQ(Find<CZelkResultsBase>(L"PhoneNumbers.Result")->GetFieldCount(), 3);
    EXPECT_EQ(KeyText(L"PhoneNumbers.Result.Formula", {L"+1 555", L"page", L"X"}), L"+1 555\tX");
    // Only the second of three fields is unique: its text without ". ",
    // its last four characters.
    ASSERT_TRUE(Find<CZelkSimpleFormula>(L"Names.Result.Formula"));
    EXPECT_EQ(KeyText(L"Names.Result.Formula", {L"Dr", L"J. R. Smith", L""}), L"mith");

    CZelkRegExpParser* mail = Find<CZelkRegExpParser>(L"Mail");
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->GetResults(), emails);
    ASSERT_EQ(mail->GetRegExps().size(), 1u);
    EXPECT_EQ(mail->GetRegExps()[0]->GetPattern(), L"/[\\w.]+@[\\w.]+\\w/");
    EXPECT_EQ(Find<CZelkRegExpParser>(L"Phones")->GetRegExps()[0]->GetPattern(),
              L"/(\\+?\\d[\\d ]{5,}\\d)(?: ext\\.? (\\d+))?/");
    EXPECT_EQ(Find<CZelkRegExpParser>(L"Links")->GetResults(), nullptr);

    // A page parsed by the scheme fills the store, once per address.
    ZK_JOB job;
    job.id = 42;
    job.url = L"http://acme.example/";
    bool addLinks = true;
    bool addResults = true;
    mail->ParseDocument(job, L"a@b.example,\n A@B.example &amp; c@d.example", addLinks, addResults,
                        nullptr);
    EXPECT_EQ(job.i_res, 3);
    EXPECT_EQ(job.i_ures, 2);
    ASSERT_EQ(emails->GetRowCount(), 2);
    EXPECT_EQ(emails->GetRow(0)->fields, (ResultFields{L"a@b.example", L""}));
    EXPECT_EQ(emails->GetRow(0)->pageId, 42u);
}

TEST_F(SchemesLoaderTest, ReadingAgainRefreshesWhatIsRegistered)
{
    const std::wstring text = ReadFixture("schemes/valid.xml");
    ASSERT_TRUE(LoadAllSchemes(text));
    CZelkResultsBase* emails = Find<CZelkResultsBase>(L"Emails.Result");
    CZelkRegExpParser* mail = Find<CZelkRegExpParser>(L"Mail");
    ASSERT_NE(emails->AddResult({L"kept@acme.example"}, 0, nullptr, L""), 0u);

    ASSERT_TRUE(LoadAllSchemes(text));
    EXPECT_EQ(Find<CZelkResultsBase>(L"Emails.Result"), emails);
    EXPECT_EQ(emails->GetRowCount(), 1);
    EXPECT_EQ(Find<CZelkRegExpParser>(L"Mail"), mail);
    EXPECT_EQ(mail->GetRegExps().size(), 1u); // rebuilt, not added to
    EXPECT_EQ(emails->GetFormula(), Find<CZelkFormulaBase>(L"Emails.Result.Formula"));
}

TEST_F(SchemesLoaderTest, StoreHoldingRowsKeepsItsFields)
{
    ASSERT_TRUE(LoadAllSchemes(ReadFixture("schemes/valid.xml")));
    CZelkResultsBase* emails = Find<CZelkResultsBase>(L"Emails.Result");
    ASSERT_NE(emails->AddResult({L"kept@acme.example"}, 0, nullptr, L""), 0u);

    std::wstring failure;
    const std::wstring wider = ReadFixture("schemes/wider-emails.xml");
    EXPECT_FALSE(LoadAllSchemes(wider, &failure));
    EXPECT_EQ(failure, L"The result store \"Emails.Result\" holds results, so its fields cannot "
                       L"change until they are removed.");
    EXPECT_EQ(emails->GetFieldCount(), 2);

    emails->RemoveAll();
    EXPECT_TRUE(LoadAllSchemes(wider));
    EXPECT_EQ(emails->GetFieldCount(), 3);
}

TEST_F(SchemesLoaderTest, NotWhileAProjectRuns)
{
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_PAUSED);
    std::wstring failure;
    EXPECT_FALSE(LoadAllSchemes(ReadFixture("schemes/valid.xml"), &failure));
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_STOPPED);
    EXPECT_EQ(failure, L"The schemes cannot be replaced while a project is running.");
    EXPECT_FALSE(Find<CZelkRegExpParser>(L"Mail"));
}

TEST_F(SchemesLoaderTest, NameOfAnotherKindIsNotTaken)
{
    std::unique_ptr<CZelkSimpleFormula, ZelkRelease> squatter(new CZelkSimpleFormula(L"Mail"));
    ASSERT_TRUE(theZelkManager.Register(squatter));
    std::wstring failure;
    EXPECT_FALSE(LoadAllSchemes(ReadFixture("schemes/valid.xml"), &failure));
    EXPECT_EQ(failure, L"The name \"Mail\" belongs to an object of another kind.");
    EXPECT_TRUE(Find<CZelkSimpleFormula>(L"Mail"));
}

struct BrokenCase
{
    const char* file;
    const wchar_t* failure;
};

TEST_F(SchemesLoaderTest, FaultyDocumentChangesNothing)
{
    const BrokenCase cases[] = {
        {"not-well-formed.xml",
         L"The schemes document is not well-formed XML: Start-end tags mismatch at line 6."},
        {"wrong-root.xml", L"The schemes document does not begin with the element \"Global\"."},
        {"no-results-scheme.xml", L"The schemes document has no \"ResultsScheme\" element."},
        {"no-unique-field.xml", L"The result type \"Plain\" has no unique field."},
        {"scheme-without-info.xml", L"Scheme 2 has no \"Info\" element."},
        {"scheme-without-alias.xml", L"Scheme 1 has no alias."},
        {"alias-of-a-store.xml", L"The name \"Lost.Result\" belongs to an object of another kind."},
        {"unsupported-expression.xml",
         L"The scheme \"Lost\" has an expression with [.space.], which is not supported."},
    };
    for (const BrokenCase& c : cases) {
        std::wstring failure;
        EXPECT_FALSE(LoadAllSchemes(ReadFixture(std::string("schemes/broken/") + c.file), &failure))
            << c.file;
        EXPECT_EQ(failure, c.failure) << c.file;
        EXPECT_FALSE(Find<CZelkClassBase>(L"Lost.Result")) << c.file;
        EXPECT_FALSE(Find<CZelkClassBase>(L"Lost")) << c.file;
        EXPECT_FALSE(Find<CZelkClassBase>(L"Fine")) << c.file;
    }
}

TEST_F(SchemesLoaderTest, EachHalfReadOnItsOwn)
{
    const std::wstring text = ReadFixture("schemes/valid.xml");
    EXPECT_TRUE(LoadSchemes(text, L"Global"));
    EXPECT_EQ(Find<CZelkRegExpParser>(L"Mail")->GetResults(), nullptr); // no store yet
    EXPECT_TRUE(LoadResultsSchemes(text, L"Global"));
    EXPECT_TRUE(LoadSchemes(text, L"Global"));
    EXPECT_EQ(Find<CZelkRegExpParser>(L"Mail")->GetResults(),
              Find<CZelkResultsBase>(L"Emails.Result"));
    std::wstring failure;
    EXPECT_FALSE(LoadResultsSchemes(text, L"Custom", &failure));
    EXPECT_EQ(failure, L"The schemes document does not begin with the element \"Custom\".");
}

} // namespace
