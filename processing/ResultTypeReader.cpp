/*
 * Turns a scheme's Result element into a definition, checks it against what theZelkManager already
 * holds, then creates or refreshes the store and swaps in a new key formula. The expected order is
 * ReadResultType, then CheckResultType, then ApplyResultType, which assumes the checks passed. The
 * kind of formula depends on how many unique fields the type has.
 */
#include "processing/ResultTypeReader.h"

#include "engine/CZelkManagerBase.h"
#include "foundation/TextCodec.h"
#include "processing/CZelkMultiplexFormula.h"
#include "processing/CZelkResultsBase.h"
#include "processing/CZelkSimpleFormula.h"
#include "processing/RegisteredKind.h"
#include "processing/SchemeElement.h"
#include "processing/SchemesFailures.h"

namespace {

// A type with more unique fields than this is refused.
constexpr std::size_t kMaxUniqueFields = 256;

std::unique_ptr<CZelkFormulaBase, ZelkRelease> MakeFormula(const ResultTypeDefinition& type)
{
    // Several unique fields get a multiplex formula over all of them. A single unique field gets a
    // simple formula that also takes the symbol removal and right-symbol limit. front() relies on
    // ReadResultType refusing an empty list.
    if (type.uniqueFields.size() > 1) {
        std::unique_ptr<CZelkMultiplexFormula, ZelkRelease> formula(
            new CZelkMultiplexFormula(type.formulaName));
        formula->SetFields(type.uniqueFields);
        formula->SetCase(type.caseSensitive);
        // release passes ownership from the derived pointer to the base pointer with the same
        // deleter.
        return std::unique_ptr<CZelkFormulaBase, ZelkRelease>(formula.release());
    }
    std::unique_ptr<CZelkSimpleFormula, ZelkRelease> formula(
        new CZelkSimpleFormula(type.formulaName));
    formula->SetField(type.uniqueFields.front());
    formula->SetCase(type.caseSensitive);
    formula->SetRemoveSymbols(type.removeSymbols);
    formula->SetMaxRightSymbols(type.maxRightSymbols);
    return std::unique_ptr<CZelkFormulaBase, ZelkRelease>(formula.release());
}

} // namespace

bool ReadResultType(pugi::xml_node element, ResultTypeDefinition& type, std::wstring& failure)
{
    const SchemeElement result(element);
    // Reset first, so nothing from an earlier call remains in the definition.
    type = ResultTypeDefinition();
    type.element = element;
    type.storeName = result.Text("alias") + L".Result";
    type.formulaName = type.storeName + L".Formula";
    type.window = result.Text("window");
    for (pugi::xml_node node : element.children("Field")) {
        const SchemeElement field(node);
        // The index counts every Field child in order. A later "isurl" field replaces an earlier
        // one as the link field.
        const int index = type.fieldCount++;
        if (field.Flag("isurl"))
            type.linkField = index;
        if (!field.Flag("unique"))
            continue;
        type.uniqueFields.push_back(index);
        // Case sensitivity is on if any unique field asks for it. removesymb is overwritten only
        // where present, while maxRightSymbols is set by every unique field, so the last one's
        // value stands.
        type.caseSensitive = type.caseSensitive || field.Flag("case");
        if (field.Has("removesymb"))
            type.removeSymbols = field.Text("removesymb");
        type.maxRightSymbols = field.Number("maxrsymb");
    }
    if (type.uniqueFields.empty()) {
        failure = SchemesFailure(kNoUniqueField, result.Text("alias"));
        return false;
    }
    if (type.uniqueFields.size() > kMaxUniqueFields) {
        failure = SchemesFailure(kTooManyUniqueFields, result.Text("alias"));
        return false;
    }
    return true;
}

bool CheckResultType(const ResultTypeDefinition& type, std::wstring& failure)
{
    if (!IsNameFreeFor<CZelkResultsBase>(type.storeName)) {
        failure = SchemesFailure(kNameTaken, type.storeName);
        return false;
    }
    if (!IsNameFreeFor<CZelkFormulaBase>(type.formulaName)) {
        failure = SchemesFailure(kNameTaken, type.formulaName);
        return false;
    }
    CZelkResultsBase* store = nullptr;
    // A store is refused only when it already holds rows and its field count differs, or when the
    // type names a link field that differs from the store's. An empty store may change freely.
    if (theZelkManager.Lookup(type.storeName, store) && store->GetRowCount() > 0 &&
        (store->GetFieldCount() != type.fieldCount ||
         (type.linkField >= 0 && store->GetLinkField() != type.linkField))) {
        failure = SchemesFailure(kStoreHoldsRows, type.storeName);
        return false;
    }
    return true;
}

void ApplyResultType(const ResultTypeDefinition& type)
{
    CZelkResultsBase* store = nullptr;
    if (!theZelkManager.Lookup(type.storeName, store)) {
        std::unique_ptr<CZelkResultsBase, ZelkRelease> created(
            new CZelkResultsBase(type.storeName, 1));
        store = created.get();
        theZelkManager.Register(created);
    }
    store->SetViewCaption(type.window, 0);
    store->LoadHeaderFromXml(type.element, 0);
    if (type.linkField >= 0)
        store->SetLinkField(type.linkField);
    store->SetFieldCount(type.fieldCount);

    // The formula is detached from the store before the old one is unregistered. kept is taken
    // before Register receives the owning pointer. If registration fails, the store is left
    // without a formula.
    store->ClearFormula();
    theZelkManager.Unregister(type.formulaName);
    auto formula = MakeFormula(type);
    CZelkFormulaBase* kept = formula.get();
    if (theZelkManager.Register(formula))
        store->SetFormula(kept);
}
