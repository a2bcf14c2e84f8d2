#pragma once
// What must follow a required character of an expression, as a small
// automaton over character classes: a search that found the character asks
// it whether some match could hold the character there before it runs the
// matcher around it. On pages most places of a common character (a tag's
// "<", an attribute's "=", a URL's ":") are ruled out by the next one or two
// characters, at a fraction of a matcher call's cost.
//
// The automaton reads a translated pattern (RegExpDialect) from the place of
// the required character to the end of its branch, and never rules out a
// place where a match could hold it: look-arounds and anchors read as empty,
// long or unbounded repeats as repeats without bound, a class it cannot read
// or a character outside ASCII as any character; what it cannot express at
// all (back references, recursion, a case-insensitive or extended group)
// ends it there, as if anything could follow. Immutable once built; any
// thread.
#include "foundation/RegExpDialect.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class RegExpFollow
{
public:
    // branches: each top-level branch's required characters and the place
    // of its rest (RequiredCharacters, MaxLengthBefore). Null when the
    // automaton would rule out nothing.
    static std::unique_ptr<const RegExpFollow> Build(std::wstring_view translated,
                                                     const std::vector<RequiredCharacter>& branches);

    // Whether a match could hold text[at], one of the required characters,
    // at its required place, judged by what follows it.
    template <class CharT> bool MayMatchAt(const CharT* text, std::size_t size, std::size_t at) const
    {
        const Seed* seed = SeedOf(Code(text[at]));
        if (!seed || seed->nullable)
            return true;
        std::uint64_t next = seed->first;
        const std::size_t stop = size - at > kMaxRead ? at + kMaxRead : size;
        for (std::size_t i = at + 1; i < stop; ++i) {
            const std::uint64_t now = next & Mask(Code(text[i]));
            if (now == 0)
                return false;
            if (now & m_final)
                return true;
            next = 0;
            for (std::uint64_t left = now; left != 0; left &= left - 1)
                next |= m_follow[static_cast<std::size_t>(__builtin_ctzll(left))];
        }
        return stop != size; // read as far as it goes: the rest is not judged
    }

private:
    static constexpr std::size_t kMaxRead = 12;

    struct Seed
    {
        char32_t c = 0;
        std::uint64_t first = 0; // the positions that can take the next character
        bool nullable = false;   // the rest can be empty: any place may match
    };

    template <class CharT> static char32_t Code(CharT c)
    {
        return static_cast<char32_t>(static_cast<std::make_unsigned_t<CharT>>(c));
    }
    std::uint64_t Mask(char32_t c) const { return c < 128 ? m_ascii[c] : m_other; }
    const Seed* SeedOf(char32_t c) const
    {
        for (const Seed& seed : m_seeds) {
            if (seed.c == c)
                return &seed;
        }
        return nullptr;
    }

    friend class RegExpFollowBuilder;
    std::array<std::uint64_t, 128> m_ascii{}; // per character, the positions taking it
    std::uint64_t m_other = 0;                 // the positions that may take a non-ASCII one
    std::array<std::uint64_t, 64> m_follow{};  // per position, the positions that may come next
    std::uint64_t m_final = 0;                 // positions that end what is judged
    std::vector<Seed> m_seeds;
};
