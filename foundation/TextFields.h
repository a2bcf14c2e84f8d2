#pragma once
// Splitting a flat settings text into its fields.
#include <string>
#include <string_view>
#include <vector>

// The fields of text between separators, empty ones kept: "a\t\tb" gives
// three fields and "" gives one empty field.
std::vector<std::wstring> SplitFields(std::wstring_view text, wchar_t separator);
