#pragma once
// Texts of the program's string table, by id.
#include <string>

// The text of string id; empty when the table holds no such id. Until the
// string table is built in, every id gives the empty text.
std::wstring LoadStringResource(unsigned id);
