#include "foundation/WildcardMask.h"

#include "foundation/WildcardMatch.h"
#include "platform/Locale.h"

namespace {

// Does piece ("?" standing for any one character) match text at at?
bool PieceAt(std::wstring_view text, std::size_t at, std::wstring_view piece)
{
    for (std::size_t i = 0; i < piece.size(); ++i)
        if (piece[i] != L'?' && piece[i] != text[at + i])
            return false;
    return true;
}

// The first place at or after from where piece ends by end, or npos.
std::size_t FindPiece(std::wstring_view text, std::size_t from, std::size_t end,
                      std::wstring_view piece)
{
    if (piece.find(L'?') == std::wstring_view::npos)
        return text.substr(0, end).find(piece, from);
    for (std::size_t at = from; at + piece.size() <= end; ++at)
        if (PieceAt(text, at, piece))
            return at;
    return std::wstring_view::npos;
}

} // namespace

WildcardMask::WildcardMask(std::wstring_view mask)
    : m_mask(mask), m_plain(mask.find_first_of(kWildcardCharacters) == std::wstring_view::npos)
{
    if (m_plain)
        return;
    m_mask = Lower(mask);
    const std::size_t first = m_mask.find(L'*');
    m_hasStar = first != std::wstring::npos;
    if (!m_hasStar) {
        m_head = {0, m_mask.size()};
        m_fixedLength = m_mask.size();
        return;
    }
    const std::size_t last = m_mask.rfind(L'*');
    m_head = {0, first};
    m_tail = {last + 1, m_mask.size() - last - 1};
    m_fixedLength = m_head.size + m_tail.size;
    for (std::size_t at = first + 1; at < last;) {
        const std::size_t star = m_mask.find(L'*', at);
        if (star > at) {
            m_middle.push_back({at, star - at});
            m_fixedLength += star - at;
        }
        at = star + 1;
    }
}

std::wstring WildcardMask::Lower(std::wstring_view text)
{
    return platform::ToLower(text);
}

bool WildcardMask::Matches(std::wstring_view text, std::wstring_view lowered) const
{
    return m_plain ? text == m_mask : MatchesLowered(lowered);
}

// The head and tail are anchored; each middle piece then goes to its first
// place after the one before, which leaves the most room for the rest.
bool WildcardMask::MatchesLowered(std::wstring_view text) const
{
    if (!m_hasStar)
        return text.size() == m_fixedLength && PieceAt(text, 0, View(m_head));
    if (text.size() < m_fixedLength || !PieceAt(text, 0, View(m_head)) ||
        !PieceAt(text, text.size() - m_tail.size, View(m_tail)))
        return false;
    std::size_t at = m_head.size;
    const std::size_t end = text.size() - m_tail.size;
    for (Piece piece : m_middle) {
        const std::size_t found = FindPiece(text, at, end, View(piece));
        if (found == std::wstring_view::npos)
            return false;
        at = found + piece.size;
    }
    return true;
}
