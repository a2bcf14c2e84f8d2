#pragma once
// One-pass replacement of markup tags: every tag a matcher accepts, from its
// "<" to the end the matcher gives, becomes a fixed text. Tags are tried
// left to right at each "<", and the search goes on after each replacement,
// as a regular-expression replace would; a matcher only looks as far as the
// next ">" (or "<"), so the pass stays linear in the text. Free functions
// without state, called from any thread.
#include "foundation/CharSetMask.h"
#include "foundation/MarkupChars.h"

#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <string>
#include <string_view>

// match(text, open): just past the end of a tag starting with the "<" at
// `open`, or npos when the matcher does not take it. A template, so that the
// matcher is compiled into the loop: a page of "<<<<" asks it at every
// character. with: no longer than the shortest tag the matcher takes.
template <class Match> void ReplaceTags(std::wstring& text, Match match, std::wstring_view with)
{
    constexpr std::size_t npos = std::wstring_view::npos;
    const std::wstring_view in = text;
    // No match can start after the last ">": every one ends at a ">".
    const std::size_t last = in.rfind(L'>');
    if (last == npos)
        return;
    // In place: a tag is never shorter than its replacement, so what is
    // written stays behind what is still read.
    wchar_t* const out = text.data();
    std::size_t written = 0, copied = 0;
    CharWalker<wchar_t> less(in, L'<');
    for (std::size_t open = less.Next(0); open != npos && open < last; open = less.Next(open)) {
        const std::size_t end = match(in, open);
        if (end == npos) {
            ++open;
            continue;
        }
        std::wmemmove(out + written, in.data() + copied, open - copied);
        written += open - copied;
        const std::size_t put = std::min(with.size(), end - open);
        std::wmemcpy(out + written, with.data(), put);
        written += put;
        copied = open = end;
    }
    if (copied == 0)
        return;
    std::wmemmove(out + written, in.data() + copied, in.size() - copied);
    written += in.size() - copied;
    text.resize(written);
}

// Just past the first ">" from `from` on, or npos.
std::size_t PastNextGreater(std::wstring_view text, std::size_t from);
// Just past the first ">" from `from` on when no "<" comes before it, or npos.
std::size_t PastGreaterBeforeLess(std::wstring_view text, std::size_t from);

// A line break and the white space after it become one line break; then a
// run of one repeated white-space character (or "|") becomes one.
void FoldWhiteSpace(std::wstring& text);
