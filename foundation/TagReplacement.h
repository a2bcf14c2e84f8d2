#pragma once
// One-pass replacement of markup tags: every tag a matcher accepts, from its
// "<" to the end the matcher gives, becomes a fixed text. Tags are tried
// left to right at each "<", and the search goes on after each replacement,
// as a regular-expression replace would; a matcher only looks as far as the
// next ">" (or "<"), so the pass stays linear in the text. Free functions
// without state, called from any thread.
#include <cstddef>
#include <string>
#include <string_view>

// Just past the end of a tag starting with the "<" at `open`, or npos when
// the matcher does not take it.
using TagMatcher = std::size_t (*)(std::wstring_view text, std::size_t open, const void* context);

// with: no longer than the shortest tag the matcher takes.
void ReplaceTags(std::wstring& text, TagMatcher match, std::wstring_view with,
                 const void* context = nullptr);

// Just past the first ">" from `from` on, or npos.
std::size_t PastNextGreater(std::wstring_view text, std::size_t from);
// Just past the first ">" from `from` on when no "<" comes before it, or npos.
std::size_t PastGreaterBeforeLess(std::wstring_view text, std::size_t from);

// A line break and the white space after it become one line break; then a
// run of one repeated white-space character (or "|") becomes one.
void FoldWhiteSpace(std::wstring& text);
