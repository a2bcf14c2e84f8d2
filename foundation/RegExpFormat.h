#pragma once
// The replacement formats of the expression syntax, applied to one match:
//   $& $0 the match, $n ${n} a group, $+{name} a named group, $+ the last
//   group, $` the text before the match (from where the search began), $'
//   the text after it, $$ a dollar, $MATCH ${^MATCH} $PREMATCH $POSTMATCH
//   $LAST_PAREN_MATCH; \1 to \9 a group, \a \e \f \n \r \t \v \xhh \x{h}
//   \cX \0ooo characters, \l \u the next character and \L \U \E the rest in
//   lower or upper case; any other escaped character is itself.
// With full, also (...) grouping and ?n(yes:no) ?{n}yes:no conditionals;
// then "(", ")", ":" and "?" are escaped to be text. Pure; any thread.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

template <class CharT> struct FormatMatch
{
    std::basic_string_view<CharT> text;
    // Start and end of the match and of each group; npos for a group that
    // took no part.
    const std::size_t* offsets;
    std::size_t groups; // pairs in offsets, the whole match included
    std::size_t searchStart;
    // The number of a named group; negative when there is none.
    std::function<int(std::basic_string_view<CharT>)> groupNumber;
};

template <class CharT>
void AppendFormatted(std::basic_string_view<CharT> format, bool full,
                     const FormatMatch<CharT>& match, std::basic_string<CharT>& out);
