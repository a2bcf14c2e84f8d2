#pragma once
// Searching values inside a page's tags ("<meta ... charset=utf-8>") in time
// linear in the page: the shapes the program's tag expressions take,
// "<\s*name[^>]+ ... value", written out by hand.
//
// A value matcher is called as value(text, at) and gives the span of the
// wanted value when the value's own pattern matches from `at` (its keyword
// and what follows it), or nothing. An anchor matcher, anchor(text, at),
// gives where its keyword ends, or npos. Matchers read no further than the
// first ">" and depend only on the text from `at` on.
// Pure templates, callable from any thread.
#include "foundation/CharSetMask.h"
#include "foundation/MarkupChars.h"

#include <cstddef>
#include <optional>
#include <string_view>

// A part of a text: [begin, end).
struct MarkupSpan
{
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The value of the first tag "<\s*name" (with spaceAfterName, a white-space
// character must follow the name) for which body(text, from, to) finds one;
// the tag's inside runs from `from`, one past the name (or the space), to
// `to`, its first ">" or the end of the text. The regular expression would
// try each later "<" inside a tag whose body found nothing; such a start sees
// only less of the same tag, so it finds nothing either, and the search moves
// on past the ">" instead.
template <class CharT, class Body>
std::optional<MarkupSpan> FindInTags(std::basic_string_view<CharT> text, std::string_view name,
                                     bool spaceAfterName, Body body)
{
    std::size_t pos = 0;
    CharWalker<CharT> less(text, CharT('<'));
    for (std::size_t open; (open = less.Next(pos)) != text.npos;) {
        pos = open + 1;
        std::size_t at = SkipMarkupSpaces(text, open + 1);
        if (!MarkupLiteralAt(text, at, name))
            continue;
        at += name.size();
        if (spaceAfterName && (at >= text.size() || !IsMarkupSpace(text[at])))
            continue;
        const std::size_t close = std::min(text.find(CharT('>'), at), text.size());
        if (auto found = body(text, at + 1, close))
            return found;
        pos = close + 1;
    }
    return std::nullopt;
}

// "[^>]*value" with a greedy run: the value at the last position in
// [from, to) where it matches; *where receives that position.
template <class CharT, class Value>
std::optional<MarkupSpan> LastValueIn(std::basic_string_view<CharT> text, std::size_t from,
                                      std::size_t to, Value value, std::size_t* where = nullptr)
{
    for (std::size_t at = to; at > from;) {
        --at;
        if (auto found = value(text, at)) {
            if (where)
                *where = at;
            return found;
        }
    }
    return std::nullopt;
}

// "[^>]*?value" with a lazy run: the value at the first position in
// [from, to) where it matches.
template <class CharT, class Value>
std::optional<MarkupSpan> FirstValueIn(std::basic_string_view<CharT> text, std::size_t from,
                                       std::size_t to, Value value)
{
    for (std::size_t at = from; at < to; ++at) {
        if (auto found = value(text, at))
            return found;
    }
    return std::nullopt;
}

// "anchor[^>]+value" preceded by a greedy run, the whole inside [from, to):
// the value at the last position where it matches, when an anchor ends at
// least one character before it. Anchors never overlap one another, so the
// first anchor ends soonest.
template <class CharT, class Anchor, class Value>
std::optional<MarkupSpan> LastValueAfterAnchor(std::basic_string_view<CharT> text,
                                               std::size_t from, std::size_t to, Anchor anchor,
                                               Value value)
{
    std::size_t valueAt = 0;
    const auto found = LastValueIn(text, from, to, value, &valueAt);
    if (!found)
        return std::nullopt;
    for (std::size_t at = from; at < valueAt; ++at) {
        const std::size_t end = anchor(text, at);
        if (end != text.npos)
            return end < valueAt ? found : std::nullopt;
    }
    return std::nullopt;
}
