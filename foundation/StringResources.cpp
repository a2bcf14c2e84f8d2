/*
 * Reads texts by id from the active string table, with an English fallback when the text is empty.
 */
#include "foundation/StringResources.h"

#include "foundation/CStringTable.h"

std::wstring LoadStringResource(unsigned id)
{
    return LoadStringText(id);
}

std::wstring LoadStringOr(unsigned id, std::wstring_view englishText)
{
    std::wstring text = LoadStringResource(id);
    return text.empty() ? std::wstring(englishText) : text;
}
