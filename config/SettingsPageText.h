#pragma once
// Text rules the settings pages share when they move control texts to and
// from settings values.
#include "foundation/TextFields.h"

#include <string>
#include <string_view>
#include <vector>

// The text read as a signed decimal integer: leading blanks skipped, an
// optional sign, then digits up to the first non-digit; no digits gives 0.
// Runs longer than 32 bits clamp to INT_MIN / INT_MAX.
int ReadLeadingInt(std::wstring_view text);

// The text without leading and trailing characters from set.
std::wstring TrimChars(std::wstring_view text, std::wstring_view set);
