/*
 * Checks the schemes of one group (Global or Custom) before the document is applied, and reports
 * the first fault as a message. CheckSchemesModel walks the group's schemes in list order and
 * rejects a repeated alias. For each scheme, SchemeFault then checks the names, the result type,
 * the regular-expression replacements and the steps. ExpressionFault first asks CompiledRegExp for
 * an unsupported construct and only then tries to compile.
 */
#include "config/schemes/SchemesCheck.h"

#include "foundation/CompiledRegExp.h"
#include "foundation/FormatStringText.h"
#include "processing/SchemesFailures.h"

#include <algorithm>
#include <set>

namespace {

bool HasTypeNamed(const SchemesModel& model, bool global, const std::wstring& alias)
{
    return std::any_of(model.types.begin(), model.types.end(), [&](const RS_VALUE& type) {
        // A hidden type, or a type of the other group, does not satisfy a scheme's result even
        // when its alias matches.
        return type.global == global && !type.hidden && type.alias == alias;
    });
}

// The fault of one regular expression of a scheme; empty when it compiles.
std::wstring ExpressionFault(const CP_SCHEME& scheme, const std::wstring& where,
                             const std::wstring& literal)
{
    // An empty pattern is not checked and counts as no fault.
    if (literal.empty())
        return {};
    const std::wstring construct = CompiledRegExp<wchar_t>::UnsupportedConstruct(literal);
    // An unsupported construct is reported with the shared SchemesFailure text, even if the
    // pattern would compile.
    if (!construct.empty())
        return SchemesFailure(kUnsupportedExpression, scheme.alias, construct);
    if (CompiledRegExp<wchar_t>::Compile(literal))
        return {};
    return FormatStringText(L"The regular expression of %1 in the scheme \"%2\" is not valid: %3",
                            {where, scheme.alias, literal});
}

std::wstring SchemeFault(const CP_SCHEME& scheme, const SchemesModel& model, bool global)
{
    if (!IsSafeSchemeName(scheme.alias))
        return FormatStringText(L"The scheme alias \"%1\" holds \"/\", \"\\\" or \"..\".",
                                {scheme.alias});
    if (scheme.usesExternalParser && !IsSafeSchemeName(scheme.externalParser))
        return FormatStringText(
            L"The parser file \"%1\" of the scheme \"%2\" holds \"/\", \"\\\" or \"..\".",
            {scheme.externalParser, scheme.alias});
    // An empty result means the scheme has no type, so nothing needs checking.
    if (!scheme.result.empty() && !HasTypeNamed(model, global, scheme.result))
        return FormatStringText(
            L"The scheme \"%1\" sends its results to the result type \"%2\", which the "
            L"document does not hold.",
            {scheme.alias, scheme.result});
    for (const CP_REPLACE& rule : scheme.replacements) {
        // Replacements with useregexp off are literal text and are not compiled.
        if (!rule.useregexp)
            continue;
        if (std::wstring fault = ExpressionFault(scheme, L"the replacement \"" + rule.name + L"\"",
                                                 rule.search);
            !fault.empty())
            return fault;
    }
    for (const CP_REGEXP& step : scheme.steps) {
        // An empty extDLL passes IsLibraryFileName, so a step without a library goes straight on
        // to the expression check.
        if (!IsLibraryFileName(step.extDLL))
            return FormatStringText(
                L"The library \"%1\" of the step \"%2\" in the scheme \"%3\" is not a file "
                L"name of the form name.so.",
                {step.extDLL, step.name, scheme.alias});
        if (std::wstring fault =
                ExpressionFault(scheme, L"the step \"" + step.name + L"\"", step.regexp);
            !fault.empty())
            return fault;
    }
    return {};
}

} // namespace

bool IsSafeSchemeName(const std::wstring& name)
{
    return name.find_first_of(L"/\\") == std::wstring::npos &&
           name.find(L"..") == std::wstring::npos;
}

bool IsLibraryFileName(const std::wstring& name)
{
    if (name.empty())
        return true;
    // The name must be longer than the suffix, so ".so" alone fails; for example, "parse-1.so"
    // passes, while "lib/x.so" fails on the slash.
    if (name.size() <= 3 || name.compare(name.size() - 3, 3, L".so") != 0)
        return false;
    return std::all_of(name.begin(), name.end(), [](wchar_t c) {
        return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') ||
               c == L'_' || c == L'.' || c == L'-';
    });
}

bool CheckSchemesModel(const SchemesModel& model, bool global, std::wstring& failure)
{
    std::set<std::wstring> aliases;
    for (const CP_SCHEME& scheme : model.schemes) {
        // Schemes of the other group are skipped, so the same alias may appear once in each group.
        if (scheme.global != global)
            continue;
        // insert answers false for a repeat; for example, two Global schemes aliased "News" fail
        // at the second.
        if (!aliases.insert(scheme.alias).second) {
            failure = FormatStringText(L"The scheme alias \"%1\" is used by more than one scheme.",
                                       {scheme.alias});
            return false;
        }
        // failure is overwritten for each scheme and is empty after a pass; with no scheme in the
        // group, it is left as it came in.
        failure = SchemeFault(scheme, model, global);
        if (!failure.empty())
            return false;
    }
    return true;
}
