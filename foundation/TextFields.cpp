#include "foundation/TextFields.h"

std::vector<std::wstring> SplitFields(std::wstring_view text, wchar_t separator)
{
    std::vector<std::wstring> fields;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find(separator, from)) != std::wstring_view::npos;
         from = end + 1)
        fields.emplace_back(text.substr(from, end - from));
    fields.emplace_back(text.substr(from));
    return fields;
}
