/*
 * Builds XML attribute names from column captions, checking each character against the XML name
 * rules, then makes the names distinct within one column list.
 */
#include "foundation/ZK_LV_HEADER.h"

#include <unordered_set>

namespace {

// XML 1.0 name-start characters, less ':' (a namespace separator to readers).
bool IsNameStartChar(wchar_t c)
{
    const auto u = static_cast<std::uint32_t>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' ||
           (u >= 0xC0 && u <= 0xD6) || (u >= 0xD8 && u <= 0xF6) || (u >= 0xF8 && u <= 0x2FF) ||
           (u >= 0x370 && u <= 0x37D) || (u >= 0x37F && u <= 0x1FFF) ||
           (u >= 0x200C && u <= 0x200D) || (u >= 0x2070 && u <= 0x218F) ||
           (u >= 0x2C00 && u <= 0x2FEF) || (u >= 0x3001 && u <= 0xD7FF) ||
           (u >= 0xF900 && u <= 0xFDCF) || (u >= 0xFDF0 && u <= 0xFFFD) ||
           (u >= 0x10000 && u <= 0xEFFFF);
}

bool IsNameChar(wchar_t c)
{
    const auto u = static_cast<std::uint32_t>(c);
    return IsNameStartChar(c) || u == '-' || u == '.' || (u >= '0' && u <= '9') || u == 0xB7 ||
           (u >= 0x300 && u <= 0x36F) || (u >= 0x203F && u <= 0x2040);
}

} // namespace

std::wstring ZK_LV_HEADER::MakeKeyName(std::wstring_view displayName)
{
    std::wstring key;
    // The extra place is for a possible leading '_'.
    key.reserve(displayName.size() + 1);
    for (wchar_t c : displayName)
        key += IsNameChar(c) ? c : L'_';
    // Example: the caption "3 Days" gives "3_Days", which starts with a digit and so becomes
    // "_3_Days"; an empty caption gives "_".
    if (key.empty() || !IsNameStartChar(key.front()))
        key.insert(key.begin(), L'_');
    return key;
}

void ZK_LV_HEADER::MakeKeyNamesUnique(std::vector<ZK_LV_HEADER>& headers)
{
    std::unordered_set<std::wstring> taken;
    for (ZK_LV_HEADER& header : headers) {
        std::wstring key = header.keyName;
        // Suffixes are built from the key name as it came in, not stacked: three columns keyed "a"
        // become "a", "a_2" and "a_3".
        for (int n = 2; taken.count(key); ++n)
            key = header.keyName + L'_' + std::to_wstring(n);
        header.keyName = key;
        taken.insert(std::move(key));
    }
}
