#pragma once
// A scheme step's script over one result. "${result}" in the script stands
// for the result text, put in as one \uXXXX escape per UTF-16 unit: inside a
// string or regular-expression literal it is exactly the text, and anywhere
// else it cannot form an operator or a call, so a page's text stays data.
// The script's completion value (its last expression statement, by ToString;
// undefined and null give "") is its output. Any thread; the script runs on
// the caller's.
#include <string>

// The script with every "${result}" replaced by the escaped result.
std::wstring ExpandResultPlaceholder(const std::wstring& script, const std::wstring& result);

// True with the script's output when it ran and succeeded.
bool RunResultScript(const std::wstring& script, const std::wstring& result, std::wstring& output);
