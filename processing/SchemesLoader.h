#pragma once
// Reading the schemes document: its result types become result stores with
// key formulas, its schemes parsers, all registered by name in the registry
// of named objects; then the standard result filters are registered.
//
// Reading is additive: objects are created on first reading and refreshed
// on later ones (a store keeps its rows, a scheme's steps are rebuilt, a
// type's formula replaced), never removed.
//
// A document is checked whole before anything changes: a faulty one leaves
// every registered object as it was, and failure (when given) receives a
// fixed English text that says what is wrong. While a project is running
// the schemes are not replaced at all (the running parsers are in use), so
// the document is refused.
//
// Called on the UI thread (start-up, the scheme editor), the thread that
// also starts runs.
#include <string>

// The result types, then the schemes, under the root element "Global".
bool LoadAllSchemes(const std::wstring& text, std::wstring* failure = nullptr);
// Only the "ResultsScheme" element, or only the "Scheme" elements, of a
// document whose root element is rootName.
bool LoadResultsSchemes(const std::wstring& text, const std::wstring& rootName,
                        std::wstring* failure = nullptr);
bool LoadSchemes(const std::wstring& text, const std::wstring& rootName,
                 std::wstring* failure = nullptr);
