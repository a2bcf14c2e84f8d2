#pragma once
// One regular-expression literal compiled once. A compiled expression is
// immutable: any number of threads may match with one object at once, so it
// is handed around as shared_ptr<const CompiledRegExp>. No operation throws;
// an expression the library gives up on (too complex, out of stack or
// memory) is a failed match.
//
// The matcher is PCRE2 with JIT: 32-bit code units with UTF for wide text,
// 8-bit bytes for narrow. Patterns are written in the program's syntax and
// rewritten for it (RegExpDialect), so classes hold the C.UTF-8 locale's
// letters. Where every match must hold a certain character and cannot be
// longer than a known bound, a search looks for that character first and
// lets the matcher start only within reach of it.
#include "foundation/MatchViews.h"
#include "foundation/RegExpLiteral.h"

#include <atomic>
#include <cstddef>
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
    // The construct of the literal that the matcher cannot express, named
    // for a message ("\N (a character by name)"); empty when there is none,
    // also for a literal that is faulty in other ways.
    static std::wstring UnsupportedConstruct(View literal);

    ~CompiledRegExp();
    CompiledRegExp(const CompiledRegExp&) = delete;
    CompiledRegExp& operator=(const CompiledRegExp&) = delete;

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
    // The same as views of text. knownValid: the caller has seen
    // IsMatchable(text) hold, so the search does not check the text again.
    int MatchAll(View text, const std::atomic<int>* stop, MatchViews<CharT>& matches,
                 bool* gaveUp = nullptr, bool knownValid = false) const;
    // Whether the matcher takes text as it is: no lone surrogate and nothing
    // above U+10FFFF (other text is matched with those as U+FFFD). Any part
    // of such a text is such a text too.
    static bool IsMatchable(View text);
    // Every match replaced by format ($1 or \1 for groups; with the x flag
    // the full syntax with conditionals). False (result untouched) when the
    // library gives up.
    bool Replace(View format, View text, String& result) const;
    // Replace on text itself; a text without a match is left as it is,
    // without a copy. False (text untouched) when the library gives up.
    bool ReplaceIn(View format, String& text) const;
    // Replace into result only when text holds a match (changed tells);
    // result is untouched otherwise, so a pass that changes nothing copies
    // nothing. False (result untouched) when the library gives up.
    // knownValid as for MatchAll.
    bool ReplaceIfFound(View format, View text, String& result, bool& changed,
                        bool knownValid = false) const;

private:
    struct Matcher; // the compiled pattern and what the search knows of it
    struct Scan;    // one search over one text

    explicit CompiledRegExp(std::unique_ptr<Matcher> matcher);

    std::unique_ptr<Matcher> m_matcher;
};

extern template class CompiledRegExp<char>;
extern template class CompiledRegExp<wchar_t>;
