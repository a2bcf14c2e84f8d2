#pragma once
// A key and its display text: a country (code, name), a domain zone
// (".de", "Germany") or a language ("en-us", "English (United States)").
#include <string>

struct TLD_ZONE
{
    std::wstring key;
    std::wstring name;
};
