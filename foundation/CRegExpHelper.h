#pragma once
// Regular expressions written as literals from data: "/pattern/flags" with
// the flags i (ignore case), m (^ and $ at line breaks), s (dot matches line
// breaks), x (full replacement format syntax) and - (MatchAll splits); a text
// not beginning with a slash is a bare pattern. The syntax is Perl's.
//
// The helper holds no data: any thread may call it, on one shared instance or
// its own. Each literal is compiled once for the whole process and the
// compiled form is shared read-only (RegExpCache). A faulty literal, or a
// match the library gives up on, gives false or 0; nothing throws.
#include "foundation/RegExpLiteral.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CRegExpHelper
{
public:
    // Pattern and flags of a literal; false (outputs untouched) when invalid.
    static bool ParsePattern(std::wstring_view literal, std::wstring& pattern, RegExpFlags& flags);

    // Offsets of the first match in text (end exclusive).
    static bool FindFirst(std::wstring_view literal, std::wstring_view text, std::size_t& start,
                          std::size_t& end);
    // The first match. groups, when given, receives the whole match and each
    // capture group in order (empty for a group that took no part); it is
    // emptied when there is no match and left alone for a faulty literal.
    static bool Search(std::wstring_view literal, std::wstring_view text,
                       std::vector<std::wstring>* groups);
    // Every match in order, each as the whole match and its groups; with the
    // flag - the pieces between matches instead (an empty array for an empty
    // piece) and then the rest of the text. Returns the number of matches.
    // Stops when *stop (may be null) becomes non-zero. On the GUI thread the
    // thread's messages are pumped between matches, so its handlers may run
    // in the middle of the scan. When the library gives up midway, the
    // matches found so far stay and are counted, and gaveUp (when given) is
    // set; a faulty literal does not set it.
    static int MatchAll(std::wstring_view literal, std::wstring_view text,
                        const std::atomic<int>* stop,
                        std::vector<std::vector<std::wstring>>& matches, bool* gaveUp = nullptr);
    // Every match replaced by format: $0 or $& the match, $1 or \1 a group, $$
    // a dollar; with the flag x also the conditional forms. True when the
    // literal is sound, whether or not anything matched.
    static bool Replace(std::wstring_view literal, std::wstring_view format, std::wstring_view text,
                        std::wstring& result);
    // Replace on text itself: a text without a match stays as it is, with no
    // copy made. True when the literal is sound.
    static bool ReplaceIn(std::wstring_view literal, std::wstring_view format, std::wstring& text);
    // The construct of a literal that the expression engine cannot express,
    // named for a message; empty when there is none.
    static std::wstring UnsupportedConstruct(std::wstring_view literal);
    // Replace over byte strings.
    static bool ReplaceA(std::string_view literal, std::string_view format, std::string_view text,
                         std::string& result);
};

// Search over byte strings; \w and case folding know ASCII letters only.
bool RegExpSearch(std::string_view literal, std::string_view text,
                  std::vector<std::string>* groups);
