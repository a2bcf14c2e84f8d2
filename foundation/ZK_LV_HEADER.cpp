#include "foundation/ZK_LV_HEADER.h"

std::wstring ZK_LV_HEADER::MakeKeyName(std::wstring_view displayName)
{
    std::wstring key;
    key.reserve(displayName.size());
    for (wchar_t c : displayName) {
        if (c == L'"')
            continue;
        key += (c == L' ' || c == L'\\' || c == L'/') ? L'_' : c;
    }
    return key;
}
