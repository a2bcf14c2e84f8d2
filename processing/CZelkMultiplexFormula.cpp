/*
 * Builds the key text from the configured field indexes under the same lock the setters take, so a
 * key never sees a half-changed field list.
 */
#include "processing/CZelkMultiplexFormula.h"

#include "platform/Locale.h"

#include <mutex>

std::wstring CZelkMultiplexFormula::KeyText(const ResultFields& fields) const
{
    std::scoped_lock lock(m_cs);
    std::wstring text;
    for (int index : m_fields) {
        if (!text.empty())
            text.push_back(L'\t');
        text += FieldText(fields, index);
    }
    // Only the low byte counts: a flag of 0x100 still lower-cases the key.
    if ((m_case & 0xFF) == 0)
        text = platform::ToLower(text);
    return text;
}

void CZelkMultiplexFormula::SetFields(const std::vector<int>& indexes)
{
    std::scoped_lock lock(m_cs);
    m_fields = indexes;
}

void CZelkMultiplexFormula::SetCase(int flag)
{
    std::scoped_lock lock(m_cs);
    m_case = flag;
}
