/*
 * Picks the CSV list separator opposite the decimal separator of a numeric locale built from the
 * environment.
 */
#include "processing/export/ListSeparator.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

std::wstring ListSeparatorForRadix(const char* radix)
{
    if (!radix)
        return L";";
    return std::strcmp(radix, ",") == 0 ? L";" : L",";
}

std::wstring UserListSeparator()
{
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0))
        return ListSeparatorForRadix(nullptr);
    // Copied before freelocale, which invalidates the radix string.
    std::wstring separator = ListSeparatorForRadix(nl_langinfo_l(RADIXCHAR, user));
    freelocale(user);
    return separator;
}
