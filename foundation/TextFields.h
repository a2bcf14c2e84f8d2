#pragma once
// Splitting a flat settings text into its fields.
#include <string>
#include <string_view>
#include <vector>

// The pieces between separators, in place: "a\t\tc" gives "a", "", "c", so a
// row with an empty field keeps its later fields where they were. An empty
// text gives no pieces.
std::vector<std::wstring> SplitFields(std::wstring_view text, wchar_t separator);
