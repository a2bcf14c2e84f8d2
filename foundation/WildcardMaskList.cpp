/*
 * Fills the list and tries each text against its masks, lowering the text once and only when some
 * mask has wildcards.
 */
#include "foundation/WildcardMaskList.h"

#include <string>

void WildcardMaskList::Add(std::wstring_view mask)
{
    if (mask.empty())
        return;
    m_masks.emplace_back(mask);
    // Once true it stays true.
    m_needsLowered = m_needsLowered || !m_masks.back().IsPlain();
}

bool WildcardMaskList::AnyMatches(std::wstring_view text) const
{
    if (m_masks.empty())
        return false;
    const std::wstring lowered = m_needsLowered ? WildcardMask::Lower(text) : std::wstring();
    for (const WildcardMask& mask : m_masks)
        if (mask.Matches(text, lowered))
            return true;
    return false;
}
