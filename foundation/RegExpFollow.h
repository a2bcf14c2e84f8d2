#pragma once
// What must stand around a required character of an expression, as two
// small automata over character classes: a search that found the character
// asks them whether some match could hold the character there before it
// runs the matcher around it. On pages most places of a common character (a
// tag's "<", an attribute's "=", a URL's ":") are ruled out by the one or
// two characters after or before it, at a fraction of a matcher call's cost.
//
// One automaton reads a translated pattern (RegExpDialect) from the place of
// the required character to the end of its branch, the other from that
// place back to the branch's start, and neither rules out a place where a
// match could hold it: look-arounds and anchors read as empty, long or
// unbounded repeats as repeats without bound, a class it cannot read or a
// character outside ASCII as any character; what it cannot express at all
// (back references, recursion, a case-insensitive or extended group) ends
// what it reads, as if anything could stand beyond. Immutable once built;
// any thread.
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
    // branches: each top-level branch's required characters and places
    // (RequiredCharacters, MaxLengthBefore). Null when the automata would
    // rule out nothing.
    static std::unique_ptr<const RegExpFollow> Build(std::wstring_view translated,
                                                     const std::vector<RequiredCharacter>& branches);

    // Whether a match could hold text[at], one of the required characters,
    // at its required place, judged by what stands after and before it.
    template <class CharT> bool MayMatchAt(const CharT* text, std::size_t size, std::size_t at) const
    {
        const Seed* seed = SeedOf(Code(text[at]));
        if (!seed)
            return true;
        return (seed->ahead.nullable || m_ahead.Reads(seed->ahead.first, text, size, at, false)) &&
               (seed->behind.nullable || m_behind.Reads(seed->behind.first, text, size, at, true));
    }

private:
    static constexpr std::size_t kMaxRead = 12;

    template <class CharT> static char32_t Code(CharT c)
    {
        return static_cast<char32_t>(static_cast<std::make_unsigned_t<CharT>>(c));
    }

    struct Automaton
    {
        std::array<std::uint64_t, 128> ascii{}; // per character, the positions taking it
        std::uint64_t other = 0;                // the positions that may take a non-ASCII one
        std::array<std::uint64_t, 64> follow{}; // per position, the positions that may come next
        std::uint64_t final = 0;                // positions that end what is judged

        // Whether the characters after at (or before it, backwards) can
        // take the automaton from the positions next to one that ends it.
        template <class CharT>
        bool Reads(std::uint64_t next, const CharT* text, std::size_t size, std::size_t at,
                   bool backwards) const
        {
            for (std::size_t step = 1; step <= kMaxRead; ++step) {
                if (backwards ? step > at : at + step >= size)
                    return false; // the text ends first
                const char32_t c = Code(text[backwards ? at - step : at + step]);
                const std::uint64_t now = next & (c < 128 ? ascii[c] : other);
                if (now == 0)
                    return false;
                if (now & final)
                    return true;
                next = 0;
                for (std::uint64_t left = now; left != 0; left &= left - 1)
                    next |= follow[static_cast<std::size_t>(__builtin_ctzll(left))];
            }
            return true; // read as far as it goes: the rest is not judged
        }
    };

    struct Start
    {
        std::uint64_t first = 0; // the positions that can take the next character
        bool nullable = false;   // nothing need stand there
    };
    struct Seed
    {
        char32_t c = 0;
        Start ahead;
        Start behind;
    };

    const Seed* SeedOf(char32_t c) const
    {
        for (const Seed& seed : m_seeds) {
            if (seed.c == c)
                return &seed;
        }
        return nullptr;
    }

    friend class RegExpFollowBuilder;
    Automaton m_ahead;
    Automaton m_behind;
    std::vector<Seed> m_seeds;
};
