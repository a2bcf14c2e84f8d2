#pragma once
// Texts of the program's string table, by id.
#include <string>
#include <string_view>

// The text of string id from the active string table (CStringTable.h);
// empty when the table holds no such id.
std::wstring LoadStringResource(unsigned id);

// The text of string id, or englishText when the table has none, so that a
// text the program shows is never blank for want of a table.
std::wstring LoadStringOr(unsigned id, std::wstring_view englishText);
