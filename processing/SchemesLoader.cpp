/*
 * Loads a schemes document in two phases. Load parses the text and checks each chosen section,
 * collecting the result type definitions and every name they will claim. Only when all checks pass
 * does it apply the types and then each scheme to the registry, so a faulty document registers
 * nothing. The three entry points differ only in the expected root and the Sections chosen, and
 * LoadAllSchemes also registers the standard filters after success.
 */
#include "processing/SchemesLoader.h"

#include "engine/CZelkManagerBase.h"
#include "engine/CZelkStatus.h"
#include "filters/StandardFilters.h"
#include "foundation/CRegExpHelper.h"
#include "foundation/TextCodec.h"
#include "processing/CZelkRegExpParser.h"
#include "processing/CZelkResultsBase.h"
#include "processing/ParseSchemesText.h"
#include "processing/RegisteredKind.h"
#include "processing/ResultTypeReader.h"
#include "processing/SchemeElement.h"
#include "processing/SchemeReader.h"
#include "processing/SchemesFailures.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Which sections of the document a call reads.
struct Sections
{
    // When false, no ResultsScheme element is required and no types are applied.
    bool resultTypes;
    // When false, Scheme elements are neither checked nor applied, even if present.
    bool schemes;
};

// Reads and checks every "Result"; planned receives the names they take.
bool CheckResultTypes(pugi::xml_node root, std::vector<ResultTypeDefinition>& types,
                      std::set<std::wstring>& planned, std::wstring& failure)
{
    // A missing ResultsScheme fails the load, while one with no Result children passes with no
    // types.
    const pugi::xml_node resultsScheme = root.child("ResultsScheme");
    if (!resultsScheme) {
        failure = SchemesFailure(kNoResultsScheme);
        return false;
    }
    for (pugi::xml_node element : resultsScheme.children("Result")) {
        ResultTypeDefinition type;
        if (!ReadResultType(element, type, failure) || !CheckResultType(type, failure))
            return false;
        // Each type claims two names, its store and its formula, recorded before anything is
        // registered so CheckSchemes can refuse a scheme alias that clashes with them.
        planned.insert(type.storeName);
        planned.insert(type.formulaName);
        types.push_back(std::move(type));
    }
    return true;
}

// Every expression of the scheme in a syntax the engine can express.
bool CheckExpressions(pugi::xml_node scheme, const std::wstring& alias, std::wstring& failure)
{
    // Every Parser step is checked. A replacement is checked only when useregexp is absent or
    // nonzero, since Flag defaults to true there.
    std::vector<std::wstring> literals;
    for (pugi::xml_node step : scheme.children("Parser"))
        literals.push_back(SchemeElement(step).Text("regexp"));
    for (pugi::xml_node rule : scheme.children("Replacement")) {
        const SchemeElement element(rule);
        if (element.Flag("useregexp", true))
            literals.push_back(element.Text("search"));
    }
    for (const std::wstring& literal : literals) {
        // The first expression with an unsupported construct ends the check, and that construct is
        // named in the message.
        const std::wstring construct = CRegExpHelper::UnsupportedConstruct(literal);
        if (!construct.empty()) {
            failure = SchemesFailure(kUnsupportedExpression, alias, construct);
            return false;
        }
    }
    return true;
}

// Schemes are numbered from 1 in document order so a message can name one that has no alias.
bool CheckSchemes(pugi::xml_node root, const std::set<std::wstring>& planned, std::wstring& failure)
{
    int number = 0;
    for (pugi::xml_node scheme : root.children("Scheme")) {
        const std::wstring numberText = std::to_wstring(++number);
        const pugi::xml_node info = scheme.child("Info");
        if (!info) {
            failure = SchemesFailure(kSchemeWithoutInfo, numberText);
            return false;
        }
        const std::wstring alias = SchemeElement(info).Text("alias");
        if (alias.empty()) {
            failure = SchemesFailure(kSchemeWithoutAlias, numberText);
            return false;
        }
        // Two schemes with the same alias both pass; the later one refills the parser the earlier
        // one registered.
        if (planned.contains(alias) || !IsNameFreeFor<CZelkRegExpParser>(alias)) {
            failure = SchemesFailure(kNameTaken, alias);
            return false;
        }
        if (!CheckExpressions(scheme, alias, failure))
            return false;
    }
    return true;
}

// Runs only on checked schemes, so Info exists and the alias is non-empty. A registered parser is
// reused and refilled; otherwise a new one is created and handed to the registry.
void ApplyScheme(pugi::xml_node scheme)
{
    const SchemeElement info(scheme.child("Info"));
    const std::wstring alias = info.Text("alias");
    CZelkRegExpParser* parser = nullptr;
    if (!theZelkManager.Lookup(alias, parser)) {
        // created owns the new parser until Register takes it. If Register fails, created releases
        // it on return, so parser is not used.
        std::unique_ptr<CZelkRegExpParser, ZelkRelease> created(new CZelkRegExpParser(alias));
        parser = created.get();
        if (!theZelkManager.Register(created))
            return; // checked free before; nothing to fill
    }
    CZelkResultsBase* store = nullptr;
    // The store is looked up as the result name plus ".Result". An empty or unknown name leaves
    // store null, which is still passed to SetResults.
    if (const std::wstring result = info.Text("result"); !result.empty())
        theZelkManager.Lookup(result + L".Result", store);
    // The return value is not needed: CheckSchemes already found the Info element.
    ReadSchemeInto(*parser, scheme);
    parser->SetResults(store);
}

bool Load(const std::wstring& text, const std::wstring& rootName, Sections sections,
          std::wstring* failure)
{
    std::wstring why;
    pugi::xml_document document;
    std::vector<ResultTypeDefinition> types;
    std::set<std::wstring> planned;
    // Each later step runs only while sound holds, so why keeps the first failure; with a project
    // running, the text is not even parsed.
    bool sound = theZelkStatus.GetProcessStatus() == CZelkStatus::PS_STOPPED;
    if (!sound)
        why = SchemesFailure(kRunActive);
    sound = sound && ParseSchemesText(text, rootName, document, why);
    // After a failed parse this is an empty node, but the checks that read it do not run then.
    const pugi::xml_node root = document.document_element();
    sound = sound && (!sections.resultTypes || CheckResultTypes(root, types, planned, why));
    sound = sound && (!sections.schemes || CheckSchemes(root, planned, why));
    if (!sound) {
        if (failure)
            *failure = why;
        return false;
    }

    // Types go first so the stores they create are registered before ApplyScheme looks them up by
    // result name.
    for (const ResultTypeDefinition& type : types)
        ApplyResultType(type);
    if (sections.schemes) {
        for (pugi::xml_node scheme : root.children("Scheme"))
            ApplyScheme(scheme);
    }
    return true;
}

} // namespace

bool LoadAllSchemes(const std::wstring& text, std::wstring* failure)
{
    if (!Load(text, L"Global", {true, true}, failure))
        return false;
    // The filters are registered only after a full load succeeds.
    RegisterStandardFilters();
    return true;
}

bool LoadResultsSchemes(const std::wstring& text, const std::wstring& rootName,
                        std::wstring* failure)
{
    return Load(text, rootName, {true, false}, failure);
}

bool LoadSchemes(const std::wstring& text, const std::wstring& rootName, std::wstring* failure)
{
    return Load(text, rootName, {false, true}, failure);
}
