#pragma once
// One regular-expression literal compiled once. A compiled expression is
// immutable: any number of threads may match with one object at once, so it
// is handed around as shared_ptr<const CompiledRegExp>. No operation throws;
// an expression the library gives up on (too complex, out of stack or
// memory) is a failed match.
#include "foundation/RegExpLiteral.h"

#include <boost/regex.hpp>

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

template <class CharT> class CompiledRegExp
{
public:
    using String = std::basic_string<CharT>;
    using View = std::basic_string_view<CharT>;
    // The whole match, then each capture group (empty when it took no part).
    using Groups = std::vector<String>;

    // Null for an invalid literal or a pattern the library rejects. Wide
    // expressions use the C.UTF-8 locale, narrow ones the classic locale.
    static std::shared_ptr<const CompiledRegExp> Compile(View literal);

    // Offsets of the first match (end exclusive).
    bool FindFirst(View text, std::size_t& start, std::size_t& end) const;
    // The first match; groups (when given) is emptied, then filled on a match.
    bool Search(View text, Groups* groups) const;
    // Every match in order, or with the split flag the pieces between them
    // (plus the rest of the text after the last match). Stops when *stop
    // becomes non-zero; on the GUI thread it pumps messages between matches.
    // Returns the number of matches; what was found stays when the library
    // gives up midway, and gaveUp (when given) tells it did. An allocation
    // failure of the output gives 0.
    int MatchAll(View text, const std::atomic<int>* stop, std::vector<Groups>& matches,
                 bool* gaveUp = nullptr) const;
    // Every match replaced by format ($1 or \1 for groups; with the x flag
    // the full syntax with conditionals). False (result untouched) when the
    // library gives up.
    bool Replace(View format, View text, String& result) const;

private:
    using Iterator = const CharT*;
    using Match = boost::match_results<Iterator>;

    // A search ends in a match, in none, or with the library giving up.
    enum class Outcome
    {
        Found,
        NotFound,
        GaveUp
    };

    CompiledRegExp(const String& pattern, const RegExpFlags& flags);
    Outcome NextMatch(Iterator from, Iterator begin, Iterator end, boost::match_flag_type extra,
                      Match& match) const;
    static Groups GroupsOf(const Match& match);

    boost::basic_regex<CharT> m_regex;
    boost::match_flag_type m_matchFlags;
    boost::match_flag_type m_formatFlags;
    bool m_split;
};

extern template class CompiledRegExp<char>;
extern template class CompiledRegExp<wchar_t>;
