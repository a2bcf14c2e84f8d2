#pragma once
// The separator of the user's lists, as spreadsheet programs expect it in a
// CSV file: where the decimal separator is a comma, lists are separated by
// ";", otherwise by ",". Pure functions; any thread.
#include <string>
#include <string_view>

// The list separator that goes with that decimal separator (the numeric
// locale's radix character); ";" when it is unknown (null).
std::wstring ListSeparatorForRadix(const char* radix);

// The list separator of the user's numeric locale (LC_NUMERIC, LC_ALL and
// LANG as the environment sets them), never the process's current locale;
// ";" when the locale cannot be read.
std::wstring UserListSeparator();
