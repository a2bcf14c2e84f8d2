/*
 * Splits a text into its fields at each separator.
 */
#include "foundation/TextFields.h"

std::vector<std::wstring> SplitFields(std::wstring_view text, wchar_t separator)
{
    std::vector<std::wstring> fields;
    if (text.empty())
        return fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // When end is npos, substr takes the rest: "a," gives "a" and then an empty last field.
        fields.emplace_back(text.substr(start, end - start));
        if (end == std::wstring_view::npos)
            return fields;
        start = end + 1;
    }
}
