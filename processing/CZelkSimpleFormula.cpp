/*
 * Builds a result's key text from one field, entirely under the object's lock. The text is
 * lower-cased when the low byte of the case flag is zero, then the removal characters are dropped,
 * then it is cut down to its rightmost count. Each setter takes the same lock, so a key is built
 * from one consistent set of settings.
 */
#include "processing/CZelkSimpleFormula.h"

#include "platform/Locale.h"

#include <algorithm>
#include <mutex>

std::wstring CZelkSimpleFormula::KeyText(const ResultFields& fields) const
{
    std::scoped_lock lock(m_cs);
    std::wstring text = FieldText(fields, m_field);
    if (text.empty())
        return text;
    if ((m_case & 0xFF) == 0)
        text = platform::ToLower(text);
    if (!m_removeSymbols.empty()) {
        std::erase_if(text, [this](wchar_t c) {
            return m_removeSymbols.find(c) != std::wstring::npos;
        });
    }
    // Trimming runs after removal, so the count applies to what is left. With a count of 4,
    // "123-45" first becomes "12345" and then "2345".
    if (m_maxRightSymbols < 0)
        text.clear();
    else if (m_maxRightSymbols > 0 && text.size() > static_cast<std::size_t>(m_maxRightSymbols))
        text.erase(0, text.size() - static_cast<std::size_t>(m_maxRightSymbols));
    return text;
}

void CZelkSimpleFormula::SetField(int index)
{
    std::scoped_lock lock(m_cs);
    m_field = index;
}

void CZelkSimpleFormula::SetCase(int flag)
{
    std::scoped_lock lock(m_cs);
    m_case = flag;
}

void CZelkSimpleFormula::SetRemoveSymbols(const std::wstring& characters)
{
    std::scoped_lock lock(m_cs);
    m_removeSymbols = characters;
}

void CZelkSimpleFormula::SetMaxRightSymbols(int count)
{
    std::scoped_lock lock(m_cs);
    m_maxRightSymbols = count;
}
