/*
 * Gives typed reads of one node's named properties. Raw finds the child element's text or else the
 * attribute's value, and Has, Text, Number and Flag each convert that UTF-8 value or return their
 * fallback when it is absent.
 */
#include "processing/SchemeElement.h"

#include "foundation/TextCodec.h"

#include <climits>

namespace {

// Skips whitespace and one sign, then stops at the first non-digit, so "12px" reads 12 and "x"
// reads 0. The running value is checked against INT_MAX, so "-2147483648" also reads 0.
int ParseDecimal(const char* text)
{
    const char* at = text;
    while (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n')
        ++at;
    const bool negative = *at == '-';
    if (*at == '-' || *at == '+')
        ++at;
    long long value = 0;
    for (; *at >= '0' && *at <= '9'; ++at) {
        value = value * 10 + (*at - '0');
        if (value > INT_MAX)
            return 0; // out of range reads as no number
    }
    return static_cast<int>(negative ? -value : value);
}

} // namespace

const char* SchemeElement::Raw(const char* name) const
{
    // An empty child element still counts as present and gives an empty value, without falling
    // back to the attribute.
    if (pugi::xml_node child = m_node.child(name))
        return child.child_value();
    if (pugi::xml_attribute attribute = m_node.attribute(name))
        return attribute.value();
    return nullptr;
}

bool SchemeElement::Has(const char* name) const
{
    return Raw(name) != nullptr;
}

std::wstring SchemeElement::Text(const char* name) const
{
    const char* raw = Raw(name);
    return raw ? FromUtf8(raw) : std::wstring();
}

int SchemeElement::Number(const char* name, int fallback) const
{
    const char* raw = Raw(name);
    return raw ? ParseDecimal(raw) : fallback;
}

bool SchemeElement::Flag(const char* name, bool fallback) const
{
    const char* raw = Raw(name);
    // The value is parsed as a number, so "true" reads 0 and is false, while "2" is true.
    return raw ? ParseDecimal(raw) != 0 : fallback;
}
