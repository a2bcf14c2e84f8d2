#pragma once
// The text form of the filters' lists in the settings: one entry per line
// ("\n"), columns separated by TAB, numbers in decimal. Reading is strict
// where a lenient reading would shift columns: an empty column stays in its
// place, so a line with a missing column is found out and skipped by its
// reader rather than read with its columns moved up. Pure functions, any
// thread.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The lines of a list text: split at "\n", a "\r" before it dropped, empty
// lines left out.
std::vector<std::wstring_view> SplitListLines(std::wstring_view text);
// The columns of one line, split at TAB, empty ones kept in their place.
std::vector<std::wstring_view> SplitListColumns(std::wstring_view line);
// A decimal number: blanks around it and a sign allowed, nothing else; a
// 32-bit value, signed or unsigned (keys are written signed). Nothing for an
// empty column, other characters, or a value out of that range.
std::optional<std::int64_t> ReadListNumber(std::wstring_view column);
// A decimal number read from the start of a column as users' older lists
// hold it: blanks and a sign allowed before the digits, anything after them
// ignored. 0 for a column without digits or a value outside 32 bits.
std::int32_t ReadLeadingListNumber(std::wstring_view column);
