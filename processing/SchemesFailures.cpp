/*
 * Builds the message for a refused schemes document: TextOf picks the fixed template for a kind,
 * and SchemesFailure puts the subject in place of %s and then the construct in place of %c.
 */
#include "processing/SchemesFailures.h"

#include "processing/LiteralReplace.h"

namespace {

// A value the switch does not name falls through to the general message at the end.
const wchar_t* TextOf(SchemesFailureKind kind)
{
    switch (kind) {
    case kNotWellFormed:
        return L"The schemes document is not well-formed XML: %s.";
    case kWrongRoot:
        return L"The schemes document does not begin with the element \"%s\".";
    case kNoResultsScheme:
        return L"The schemes document has no \"ResultsScheme\" element.";
    case kNoUniqueField:
        return L"The result type \"%s\" has no unique field.";
    case kTooManyUniqueFields:
        return L"The result type \"%s\" has more than 256 unique fields.";
    case kNameTaken:
        return L"The name \"%s\" belongs to an object of another kind.";
    case kStoreHoldsRows:
        return L"The result store \"%s\" holds results, so its fields cannot change until they "
               L"are removed.";
    case kSchemeWithoutInfo:
        return L"Scheme %s has no \"Info\" element.";
    case kSchemeWithoutAlias:
        return L"Scheme %s has no alias.";
    case kRunActive:
        return L"The schemes cannot be replaced while a project is running.";
    case kUnsupportedExpression:
        return L"The scheme \"%s\" has an expression with %c, which is not supported.";
    }
    return L"The schemes document cannot be read.";
}

} // namespace

// For kSchemeWithoutAlias with subject "3", the text reads "Scheme 3 has no alias."; templates
// without a marker, such as kRunActive, ignore the subject.
std::wstring SchemesFailure(SchemesFailureKind kind, std::wstring_view subject,
                            std::wstring_view construct)
{
    // The construct goes in last, so a "%s" inside it stays as it is.
    return ReplaceLiteral(ReplaceLiteral(TextOf(kind), L"%s", subject), L"%c", construct);
}
