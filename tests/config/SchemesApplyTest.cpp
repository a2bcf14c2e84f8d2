// Handing the scheme editor's documents to the running program and keeping
// them: faulty documents leave the engine as it was, the work is written to
// the cache folder either way, and the editor reopens with it.
#include "config/schemes/SchemesApply.h"

#include "config/schemes/SchemesXml.h"
#include "engine/ApplyProjectSettings.h"
#include "engine/CZelkManagerBase.h"
#include "engine/CZelkStatus.h"
#include "foundation/BuiltinResources.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "processing/CZelkRegExpParser.h"
#include "processing/CZelkResultsBase.h"
#include "processing/SchemesLoader.h"
#include "tests/support/CoreRig.h"
#include "tests/support/RecordingParser.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each test starts with good.xml registered as the engine's schemes, and with the data home in a
// temporary folder. TearDown stops processing, clears the project and ends the core before
// deleting every managed object.
class SchemesApplyTest : public testing::Test
{
protected:
    void SetUp() override { Load(ReadFixture("schemes/editor/good.xml")); }
    void TearDown() override
    {
        theZelkStatus.SetProcessStatus(CZelkStatus::PS_STOPPED);
        rig.core->ClearProject();
        rig.EndCore();
        theZelkManager.DeleteAll();
    }

    // The engine's schemes as at start-up: text registered and kept.
    void Load(const std::wstring& text)
    {
        // The project and the manager's objects are cleared first, so LoadAllSchemes registers
        // into an empty manager. On failure, the assertion prints the loader's reason.
        rig.core->ClearProject();
        theZelkManager.DeleteAll();
        std::wstring failure;
        ASSERT_TRUE(LoadAllSchemes(text, &failure)) << failure;
        rig.core->SetSchemesXml(text);
    }

    static SchemesModel Read(const std::string& fixture)
    {
        std::wstring failure;
        // On a read failure, a test failure is recorded and an empty model is returned, so the
        // caller can carry on.
        auto model = ReadSchemesXml(ReadFixture(fixture), true, failure);
        EXPECT_TRUE(model) << failure;
        return model.value_or(SchemesModel());
    }

    template <class T> static T* Find(const std::wstring& name)
    {
        // Starts at nullptr, so a name that Lookup does not fill comes back null, which is what
        // the absence checks rely on.
        T* object = nullptr;
        theZelkManager.Lookup(name, object);
        return object;
    }

    std::wstring CacheText(const char* name) const
    {
        // Reads from the cache folder under the temporary XDG_DATA_HOME set below.
        return ReadUtf8TextFile(home.Path(L"share/Zelk3/Cache/") + FromUtf8(name));
    }

    // Members are built in declaration order: the folder first, then the variable pointing into
    // it, then the rig, so the core starts with the temporary data home already set.
    TempDir home;
    ScopedEnv data{"XDG_DATA_HOME", home.PathUtf8("share")};
    CoreRig rig;
};

} // namespace

TEST_F(SchemesApplyTest, FaultyDocumentsAreRefusedAndTheEngineKeepsItsSchemes)
{
    struct Case
    {
        const char* fixture;
        const wchar_t* failure;
        bool running = false;
    };
    // Each fixture is faulty in one way. The last is good but is applied while a project is
    // paused, which is refused too.
    const Case cases[] = {
        {"schemes/editor/no-unique-field.xml", L"\"Hits\" has no unique field"},
        {"schemes/editor/repeated-alias.xml", L"\"First\" is used by more than one scheme"},
        {"schemes/editor/unknown-result.xml", L"result type \"Misses\""},
        {"schemes/editor/bad-regexp.xml", L"/xhit(\\d+/"},
        {"schemes/editor/bad-library.xml", L"\"../lib/evil.so\""},
        {"schemes/editor/bad-alias.xml", L"alias \"a/b\""},
        {"schemes/editor/good.xml", L"while a project is running", true},
    };
    const std::wstring before = rig.core->GetSchemesXml();
    CZelkRegExpParser* first = Find<CZelkRegExpParser>(L"First");
    ASSERT_TRUE(first);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        SchemesModel model = Read(c.fixture);
        model.schemes.at(0).steps.at(0).regexp.insert(1, L"x"); // what a refusal must not apply
        // The running case sets the status to paused only around the apply call, and stopped is
        // restored right after.
        theZelkStatus.SetProcessStatus(c.running ? CZelkStatus::PS_PAUSED
                                                 : CZelkStatus::PS_STOPPED);
        const SCHEMES_APPLIED applied = ApplySchemesModel(model, rig.core.get());
        theZelkStatus.SetProcessStatus(CZelkStatus::PS_STOPPED);

        EXPECT_NE(applied.refusal.find(c.failure), std::wstring::npos) << ToUtf8(applied.refusal);
        // The engine is untouched: the same parser object, its original pattern, no new schemes
        // and the same schemes text.
        EXPECT_EQ(Find<CZelkRegExpParser>(L"First"), first);
        ASSERT_EQ(first->GetRegExps().size(), 1u);
        EXPECT_EQ(first->GetRegExps()[0]->GetWrittenRegExp(), L"/hit(\\d+)/");
        EXPECT_FALSE(Find<CZelkRegExpParser>(L"Second"));
        EXPECT_FALSE(Find<CZelkRegExpParser>(L"a/b"));
        EXPECT_EQ(rig.core->GetSchemesXml(), before);
        EXPECT_EQ(CacheText("schemes_new.xml"), applied.globalText); // the work is kept
        // An empty unwritten list shows that the cache write succeeded even though the apply was
        // refused.
        EXPECT_TRUE(applied.unwritten.empty());
    }
}

// A new global scheme and type reach the engine at once; a scheme left
// non-global is kept in its own file, and both come back on reopening.
TEST_F(SchemesApplyTest, AppliedSchemesParseAtOnceAndReopenWithTheCustomOnes)
{
    EDITOR_SCHEMES opened = OpenEditorSchemes(rig.core.get());
    EXPECT_EQ(opened.globalText, rig.core->GetSchemesXml());
    SchemesModel& model = opened.model;
    const std::size_t type = model.AddResultType(L"TestType");
    model.types[type].global = true;
    RS_FIELD value;
    value.name = L"Value";
    value.unique = true;
    model.types[type].fields.push_back(value);
    // NewSchemeAlias produces the alias the new scheme is added under. The scheme is made global
    // and given the new result type.
    CP_SCHEME& test = model.schemes[model.AddScheme(model.NewSchemeAlias(L"Test"))];
    test.global = true;
    test.result = L"TestType";
    CP_REGEXP step;
    step.name = L"foo";
    step.regexp = L"/foo(\\d+)/";
    step.result = L"${1}";
    test.steps.push_back(step);
    // "Draft" is left non-global with the same step; it must not reach the engine but must come
    // back on reopening.
    model.schemes[model.AddScheme(L"Draft")].steps.push_back(step);

    const SCHEMES_APPLIED applied = ApplySchemesModel(model, rig.core.get());
    ASSERT_EQ(applied.refusal, L"");
    EXPECT_EQ(rig.core->GetSchemesXml(), applied.globalText);
    EXPECT_FALSE(Find<CZelkRegExpParser>(L"Draft"));
    CZelkRegExpParser* parser = Find<CZelkRegExpParser>(L"Test");
    ASSERT_TRUE(parser);
    ZK_JOB job;
    job.url = L"http://127.0.0.1/";
    bool addLinks = true;
    bool addResults = true;
    // Three matches, 12, 7 and 12; Value is unique, so the repeated 12 adds no row and two rows
    // result.
    parser->ParseDocument(job, L"foo12 foo7 foo12", addLinks, addResults, nullptr);
    CZelkResultsBase* store = Find<CZelkResultsBase>(L"TestType.Result");
    ASSERT_TRUE(store);
    ASSERT_EQ(store->GetRowCount(), 2);
    EXPECT_EQ(store->GetRow(0)->fields[0], L"12");
    EXPECT_EQ(store->GetRow(1)->fields[0], L"7");

    // The non-global scheme is written to schemes_custom.xml, and reopening rebuilds exactly the
    // edited model from both texts.
    EXPECT_EQ(CacheText("schemes_custom.xml"), applied.customText);
    const EDITOR_SCHEMES reopened = OpenEditorSchemes(rig.core.get());
    EXPECT_EQ(reopened.model, model);
    EXPECT_EQ(reopened.globalText, applied.globalText);
}

TEST_F(SchemesApplyTest, AnUnreadableSavedDocumentOpensTheEngineSchemes)
{
    // An unparsable saved document and a truncated custom file: opening falls back to the engine's
    // schemes with no custom text.
    ASSERT_TRUE(WriteFileAtomically(SchemesCacheFile(L"schemes_new.xml"),
                                    ToUtf8(ReadFixture("schemes/editor/unparsable.xml"))));
    ASSERT_TRUE(WriteFileAtomically(SchemesCacheFile(L"schemes_custom.xml"), "<Custom"));
    const EDITOR_SCHEMES opened = OpenEditorSchemes(rig.core.get());
    EXPECT_EQ(opened.globalText, rig.core->GetSchemesXml());
    EXPECT_EQ(opened.model, Read("schemes/editor/good.xml"));
    EXPECT_EQ(opened.customText, L"");
}

TEST_F(SchemesApplyTest, TheBackupCopiesTheUpdatesSchemesFileWhenThereIsOne)
{
    // With no schemes.xml in the cache, the backup still succeeds and leaves an empty schemes.bak.
    EXPECT_TRUE(BackUpSchemesFile());
    EXPECT_EQ(CacheText("schemes.bak"), L"");
    ASSERT_TRUE(WriteFileAtomically(SchemesCacheFile(L"schemes.xml"), "<Global>one</Global>"));
    EXPECT_TRUE(BackUpSchemesFile());
    EXPECT_EQ(CacheText("schemes.bak"), L"<Global>one</Global>");
}

// After an apply a step's pattern is its written form; the project's next
// run puts the project's mask in again, and fax numbers are found by it.
TEST_F(SchemesApplyTest, AFaxProjectFindsNumbersByItsMaskAfterAnApplyAndRun)
{
    // An empty text results when the built-in resource is missing.
    Load(FromUtf8(FindBuiltinResource("schemes.xml").value_or("")));
    theProjectSettings.Clear();
    theProjectSettings.SetBool(L"FaxHarvester", true);
    theProjectSettings.SetString(L"FaxNumbersMask", L"+#?###?###?####");
    ASSERT_TRUE(ApplyProjectSettings(*rig.core));

    const SCHEMES_APPLIED applied =
        ApplySchemesModel(OpenEditorSchemes(rig.core.get()).model, rig.core.get());
    ASSERT_EQ(applied.refusal, L"");
    CZelkRegExpParser* fax = Find<CZelkRegExpParser>(L"FAXSearch2");
    ASSERT_TRUE(fax);
    const auto& steps = fax->GetRegExps();
    // After the apply, at least one step's pattern holds the <%MASK% placeholder rather than a
    // mask already filled in.
    EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [](const auto& step) {
        return step->GetPattern().find(L"<%MASK%") != std::wstring::npos;
    }));

    ASSERT_TRUE(ApplyProjectSettings(*rig.core)); // what Run from stopped does
    SchemeRun run;
    run.Run(*fax, L"<p>Fax +1 555 123 4567</p>");
    ASSERT_EQ(run.Results().size(), 1u);
    EXPECT_EQ(run.Results()[0][0], L"+1 555 123 4567");
    // Cleared so that later tests start with empty project settings.
    theProjectSettings.Clear();
}
