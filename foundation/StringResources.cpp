#include "foundation/StringResources.h"

std::wstring LoadStringResource(unsigned /*id*/)
{
    return {};
}

std::wstring LoadStringOr(unsigned id, std::wstring_view englishText)
{
    std::wstring text = LoadStringResource(id);
    return text.empty() ? std::wstring(englishText) : text;
}
