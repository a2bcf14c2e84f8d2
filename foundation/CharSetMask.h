#pragma once
// Which of up to 64 characters of a text are one of a few given characters,
// as the bits of a mask (bit i: text[i]). A search for a character as common
// as a tag's "<" walks such masks instead of calling a library search once
// per place: a page of 8,000 characters holds some 300 of them. Pure; any
// thread.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

// count at most 64; chars at most 4 (charCount >= 1).
std::uint64_t CharSetMask(const wchar_t* text, std::size_t count, const wchar_t* chars,
                          std::size_t charCount);
std::uint64_t CharSetMask(const char* text, std::size_t count, const char* chars,
                          std::size_t charCount);

// The places of one character in a text, in order: through masks where
// they stand close together, with a library search over the stretches
// without one. A text edited in place behind the places asked for (as the
// page-text passes write behind what they read) is read correctly.
template <class CharT> class CharWalker
{
public:
    CharWalker(std::basic_string_view<CharT> text, CharT c) : m_text(text), m_c(c) {}

    // The first place at or after from, or npos.
    std::size_t Next(std::size_t from)
    {
        if constexpr (sizeof(CharT) == 1) {
            return m_text.find(m_c, from);
        } else {
            while (from < m_text.size()) {
                if (from < m_start || from - m_start >= 64) {
                    m_start = from;
                    m_mask = CharSetMask(m_text.data() + from,
                                         std::min<std::size_t>(64, m_text.size() - from), &m_c, 1);
                }
                const std::uint64_t ahead = m_mask >> (from - m_start);
                if (ahead != 0)
                    return from + static_cast<std::size_t>(__builtin_ctzll(ahead));
                // None in the rest of this mask: the library jumps the gap.
                from = m_text.find(m_c, m_start + 64);
            }
            return m_text.npos;
        }
    }

private:
    std::basic_string_view<CharT> m_text;
    CharT m_c;
    std::size_t m_start = std::basic_string_view<CharT>::npos;
    std::uint64_t m_mask = 0;
};
