#pragma once
// The texts that say why a schemes document was refused. Fixed English
// texts; the subject (a name, a number, the XML parser's message) is put in
// where the text says, and nothing else of it is read.
#include <string>
#include <string_view>

enum SchemesFailureKind
{
    kNotWellFormed, // subject: the XML parser's message and the line
    kWrongRoot,     // subject: the expected root element
    kNoResultsScheme,
    kNoUniqueField,       // subject: the result type's alias
    kTooManyUniqueFields, // subject: the result type's alias
    kNameTaken,           // subject: the registered name
    kStoreHoldsRows,      // subject: the store's name
    kSchemeWithoutInfo,   // subject: the scheme's number, from 1
    kSchemeWithoutAlias,  // subject: the scheme's number, from 1
    kRunActive,
    kUnsupportedExpression, // subject: the scheme's alias; construct: what it uses
};

std::wstring SchemesFailure(SchemesFailureKind kind, std::wstring_view subject = {},
                            std::wstring_view construct = {});
