#pragma once
// The field texts of one result, in the order of its result type's fields.
// A result carries its own count: a field it does not carry reads as empty,
// never as whatever lies past the end.
#include <string>
#include <vector>

using ResultFields = std::vector<std::wstring>;

inline const std::wstring& FieldText(const ResultFields& fields, int index)
{
    static const std::wstring empty;
    if (index < 0 || static_cast<std::size_t>(index) >= fields.size())
        return empty;
    return fields[static_cast<std::size_t>(index)];
}
