// The scheme editor's reading and writing of the schemes document: what it
// writes is what the engine reads back, down to the properties the editor
// does not show.
#include "config/schemes/SchemesXml.h"

#include "foundation/BuiltinResources.h"
#include "foundation/TextCodec.h"
#include "processing/ParseSchemesText.h"
#include "processing/SchemeElement.h"
#include "tests/support/RecordingParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// How View reads an attribute through SchemeElement before turning it into text.
enum class Kind
{
    Text,
    Flag,
    FlagOn, // a flag that reads TRUE when missing
    Number
};

// One attribute name paired with the way it is read.
struct Property
{
    const char* name;
    Kind kind;
};

// What the engine's reader takes of each element.
const std::vector<Property> kInfo = {
    {"alias", Kind::Text},         {"decode", Kind::Flag},       {"decodehtml", Kind::Flag},
    {"namedonly", Kind::Flag},     {"nocrlf", Kind::Flag},       {"nohtml", Kind::Flag},
    {"compiletext", Kind::Flag},   {"externalonly", Kind::Flag}, {"externalparser", Kind::Text},
    {"result", Kind::Text}};
// Both "name" and "Name" are listed, so each spelling is read and compared on its own.
const std::vector<Property> kParser = {
    {"name", Kind::Text},        {"Name", Kind::Text},          {"source", Kind::Number},
    {"action", Kind::Number},    {"regexp", Kind::Text},        {"result", Kind::Text},
    {"nocrlf", Kind::Flag},      {"nohtml", Kind::Flag},        {"skiponerror", Kind::Flag},
    {"jsonly", Kind::Flag},      {"compiletext", Kind::Flag},   {"compilefullpath", Kind::Flag},
    {"bDecodeEntities", Kind::Flag}, {"bNamedOnly", Kind::Flag}, {"jscript", Kind::Text},
    {"NonRemoveTags", Kind::Text}, {"url", Kind::Text},        {"extDLL", Kind::Text},
    {"extFunction", Kind::Text}};
// useregexp is read as FlagOn, so a rule without the attribute compares as "1".
const std::vector<Property> kReplacement = {
    {"search", Kind::Text}, {"replace", Kind::Text}, {"useregexp", Kind::FlagOn}};
const std::vector<Property> kResult = {{"alias", Kind::Text}, {"window", Kind::Text}};
// removesymb and maxrsymb are compared here even though the model keeps them only as extra
// attributes.
const std::vector<Property> kField = {
    {"name", Kind::Text},   {"unique", Kind::Flag},     {"case", Kind::Flag},
    {"isurl", Kind::Flag},  {"cW", Kind::Number},       {"cS", Kind::Number},
    {"removesymb", Kind::Text}, {"maxrsymb", Kind::Number}};

// Appends one line per listed property in list order, shaped as "path.property=value", for example
// "Scheme0.Parser1.source=1"; flags are written as "1" or "0" and numbers in decimal.
void View(pugi::xml_node node, const std::vector<Property>& properties, const std::wstring& path,
          std::vector<std::wstring>& out)
{
    const SchemeElement element(node);
    for (const Property& property : properties) {
        std::wstring value;
        switch (property.kind) {
        case Kind::Text:
            value = element.Text(property.name);
            break;
        case Kind::Flag:
        case Kind::FlagOn:
            // The second argument is the default used when the attribute is missing, which is only
            // true for FlagOn.
            value = element.Flag(property.name, property.kind == Kind::FlagOn) ? L"1" : L"0";
            break;
        case Kind::Number:
            value = std::to_wstring(element.Number(property.name));
            break;
        }
        out.push_back(path + L"." + FromUtf8(property.name) + L"=" + value);
    }
}

// The document as the engine's reader sees it, one line per property.
std::vector<std::wstring> LoaderView(const std::wstring& text)
{
    pugi::xml_document document;
    std::wstring failure;
    // A parse failure fails the test with the reader's message, but the loops below still run on
    // whatever document is left.
    EXPECT_TRUE(ParseSchemesText(text, L"Global", document, failure)) << failure;
    std::vector<std::wstring> out;
    // Schemes, steps and rules are numbered by position, so a change of order shows up as
    // differing lines.
    int s = 0;
    for (pugi::xml_node scheme : document.document_element().children("Scheme")) {
        const std::wstring path = L"Scheme" + std::to_wstring(s++);
        // Only the first Info child of a scheme is read.
        View(scheme.child("Info"), kInfo, path, out);
        int p = 0;
        for (pugi::xml_node step : scheme.children("Parser"))
            View(step, kParser, path + L".Parser" + std::to_wstring(p++), out);
        int r = 0;
        for (pugi::xml_node rule : scheme.children("Replacement"))
            View(rule, kReplacement, path + L".Replacement" + std::to_wstring(r++), out);
    }
    int t = 0;
    // Result types live under the ResultsScheme child of the root, and their fields under each
    // Result.
    for (pugi::xml_node type : document.document_element().child("ResultsScheme").children("Result")) {
        const std::wstring path = L"Result" + std::to_wstring(t++);
        View(type, kResult, path, out);
        int f = 0;
        for (pugi::xml_node field : type.children("Field"))
            View(field, kField, path + L".Field" + std::to_wstring(f++), out);
    }
    return out;
}

// Reads the text into a model; on failure it records the message and returns an empty model so
// that later comparisons still run.
SchemesModel Read(const std::wstring& text, bool global = true)
{
    std::wstring failure;
    std::optional<SchemesModel> model = ReadSchemesXml(text, global, failure);
    EXPECT_TRUE(model) << failure;
    return model.value_or(SchemesModel());
}

// The built-in schemes.xml decoded from UTF-8; empty when the resource is not found.
std::wstring Shipped()
{
    return FromUtf8(FindBuiltinResource("schemes.xml").value_or(""));
}

} // namespace

TEST(SchemesXmlTest, ShippedAndUnshownPropertiesRoundTripToWhatTheEngineReads)
{
    // The shipped document and two fixtures with extra attributes and the child form all go
    // through the same round trip.
    for (const std::wstring& original : {Shipped(), ReadFixture("schemes/editor/extras.xml"),
                                         ReadFixture("schemes/editor/child-form.xml")}) {
        const SchemesModel model = Read(original);
        ASSERT_FALSE(model.schemes.empty());
        const std::wstring written = WriteSchemesXml(model, true);
        // The written document must look the same to the engine's reader as the original,
        // including properties the editor never shows.
        EXPECT_EQ(LoaderView(written), LoaderView(original));
        // Reading back what was written gives an equal model, and writing that model again gives
        // identical text.
        EXPECT_EQ(Read(written), model);
        EXPECT_EQ(WriteSchemesXml(Read(written), true), written);
    }
}

TEST(SchemesXmlTest, ReadsEitherFormAndKeepsWhatItDoesNotShow)
{
    const SchemesModel child = Read(ReadFixture("schemes/editor/child-form.xml"));
    ASSERT_EQ(child.schemes.size(), 1u);
    const CP_SCHEME& phones = child.schemes[0];
    EXPECT_EQ(phones.alias, L"Phones");
    // In the child form the Info flags and the step's regexp and source are read the same as in
    // attribute form.
    EXPECT_TRUE(phones.nohtml && phones.decodehtml && phones.global);
    EXPECT_EQ(phones.result, L"Phones");
    ASSERT_EQ(phones.steps.size(), 1u);
    EXPECT_EQ(phones.steps[0].regexp, L"/\\+?\\d[\\d ]{5,}\\d/");
    EXPECT_EQ(phones.steps[0].source, 1);
    ASSERT_EQ(phones.replacements.size(), 1u);
    EXPECT_TRUE(phones.replacements[0].useregexp); // missing reads TRUE

    const SchemesModel extras = Read(ReadFixture("schemes/editor/extras.xml"));
    const CP_SCHEME& mail = extras.schemes.at(0);
    // Attributes the model has no field for are kept as name/value pairs in extra, on schemes,
    // steps, types and fields alike.
    EXPECT_EQ(mail.extra, (ExtraAttributes{{"owner", "tests"}}));
    EXPECT_EQ(mail.replacements.at(1).useregexp, false);
    const CP_REGEXP& step = mail.steps.at(0);
    EXPECT_TRUE(step.hasScript && step.hasUrlLimit && step.skiponerror);
    EXPECT_EQ(step.jscript, L"result = result.toLowerCase();\n\n");
    // The capitalised "Name" lands in extra rather than in the step's name.
    EXPECT_EQ(step.extra, (ExtraAttributes{{"Name", "Address step"}, {"timeout", "250"}}));
    const RS_VALUE& emails = extras.types.at(0);
    EXPECT_EQ(emails.extra, (ExtraAttributes{{"sort", "1"}}));
    EXPECT_EQ(emails.fields.at(0).extra,
              (ExtraAttributes{{"removesymb", "-. "}, {"maxrsymb", "4"}}));
    EXPECT_TRUE(emails.fields.at(1).isurl);
    EXPECT_EQ(emails.fields.at(1).cS, 2);
}

TEST(SchemesXmlTest, WritesEachGroupUnderItsRulesOfWhatIsWritten)
{
    SchemesModel model;
    model.AddScheme(L"Draft");
    model.AddScheme(L"Other"); // not global
    CP_SCHEME& draft = model.schemes[0];
    draft.global = true;
    draft.decodehtml = false;
    draft.externalParser = L"parser.so"; // without "Internal parser" on
    CP_REGEXP step;
    step.name = L"Step";
    // The script and URL texts are filled in while hasScript and hasUrlLimit stay off.
    step.jscript = L"typed, but no script";
    step.url = L"typed, but no limit";
    draft.steps.push_back(step);
    model.AddResultType(L"Kept");
    model.types[0].fields.push_back({});

    const std::wstring global = WriteSchemesXml(model, true);
    // With their switches off, the script, URL limit and external parser are not written; a false
    // decodehtml is left out; the non-global scheme and the non-global type do not appear in the
    // global document.
    for (const wchar_t* absent : {L"decodehtml", L"jscript", L"url=", L"externalparser",
                                  L"externalonly", L"Other", L"Kept"})
        EXPECT_EQ(global.find(absent), std::wstring::npos) << absent;
    // rfind with position 0 checks that the text starts with the UTF-8 XML declaration.
    EXPECT_EQ(global.rfind(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    // Info attributes come out in this fixed order, with the alias repeated as name.
    EXPECT_NE(global.find(L"<Info alias=\"Draft\" name=\"Draft\" nohtml=\"0\" nocrlf=\"0\" "
                          L"decode=\"0\" namedonly=\"0\" compiletext=\"0\" />"),
              std::wstring::npos)
        << global;

    // The custom document has a Custom root and holds only the non-global scheme and result type.
    const std::wstring custom = WriteSchemesXml(model, false);
    EXPECT_NE(custom.find(L"<Custom>"), std::wstring::npos);
    EXPECT_NE(custom.find(L"alias=\"Other\""), std::wstring::npos);
    EXPECT_NE(custom.find(L"<Result alias=\"Kept\" window=\"New result type (1)\">"),
              std::wstring::npos);
    EXPECT_EQ(custom.find(L"Draft"), std::wstring::npos);

    // Once the external-parser switch is on, its path is written; a true decodehtml also survives
    // a round trip.
    draft.usesExternalParser = true;
    draft.decodehtml = true;
    const SchemesModel back = Read(WriteSchemesXml(model, true));
    EXPECT_TRUE(back.schemes.at(0).decodehtml);
    EXPECT_EQ(back.schemes.at(0).externalParser, L"parser.so");
}

TEST(SchemesXmlTest, TextsThatDoNotReadGiveNothingAndSayWhy)
{
    struct Case
    {
        std::wstring text;
        bool global;
        const wchar_t* failure;
    };
    // An unparsable text, a custom document read as global, and a global document read as custom
    // each fail, and the message names the cause or the expected root.
    const Case cases[] = {
        {ReadFixture("schemes/editor/unparsable.xml"), true, L"not well-formed"},
        {ReadFixture("schemes/editor/custom.xml"), true, L"\"Global\""},
        {Shipped(), false, L"\"Custom\""},
    };
    for (const Case& c : cases) {
        std::wstring failure;
        EXPECT_FALSE(ReadSchemesXml(c.text, c.global, failure));
        EXPECT_NE(failure.find(c.failure), std::wstring::npos) << failure;
    }
    std::wstring failure;
    // Text of only whitespace reads as an empty model instead of a failure.
    const auto empty = ReadSchemesXml(L" \r\n", false, failure);
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, SchemesModel());
    // Reading the pair fails when either of the two documents does not parse.
    EXPECT_FALSE(ReadSchemesDocuments(Shipped(), ReadFixture("schemes/editor/unparsable.xml"),
                                      failure));
}
