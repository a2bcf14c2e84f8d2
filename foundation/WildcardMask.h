#pragma once
// A mask of WildcardMatch read once for many texts: lowered once and split at
// its "*"s once, so a text meets only a few anchored compares and searches.
// The answers are WildcardMatch's. Immutable once made; any thread.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class WildcardMask
{
public:
    explicit WildcardMask(std::wstring_view mask);

    // Neither "*" nor "?": the text must equal the mask, case counting.
    bool IsPlain() const { return m_plain; }

    // text as given, lowered as Lower(text) gives it: the caller lowers a
    // text once for all the masks it tries.
    bool Matches(std::wstring_view text, std::wstring_view lowered) const;

    // The case folding that masks with wildcards ignore.
    static std::wstring Lower(std::wstring_view text);

private:
    struct Piece
    {
        std::size_t at = 0, size = 0;
    };

    bool MatchesLowered(std::wstring_view text) const;
    std::wstring_view View(Piece piece) const { return {m_mask.data() + piece.at, piece.size}; }

    std::wstring m_mask; // lowered unless plain
    bool m_plain = true;
    bool m_hasStar = false;
    Piece m_head, m_tail;        // before the first "*", after the last
    std::vector<Piece> m_middle; // the non-empty pieces between, in order
    std::size_t m_fixedLength = 0;
};
