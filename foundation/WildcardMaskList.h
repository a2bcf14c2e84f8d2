#pragma once
// A list of masks that filters try on every link: each text is lowered once
// for the whole list (and only when a mask needs it), then tried mask by mask.
// Empty masks are left out: they match nothing a filter is asked about.
// Immutable once filled; any thread may ask.
#include "foundation/WildcardMask.h"

#include <string_view>
#include <vector>

class WildcardMaskList
{
public:
    void Add(std::wstring_view mask);
    bool IsEmpty() const { return m_masks.empty(); }

    // True when any mask matches the whole text (WildcardMatch's answer).
    bool AnyMatches(std::wstring_view text) const;

private:
    std::vector<WildcardMask> m_masks;
    bool m_needsLowered = false;
};
