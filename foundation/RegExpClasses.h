#pragma once
// The named character classes of the expression syntax ([[:alpha:]], \w,
// \s, ...) spelled out as code-point ranges for the matcher, so that they
// hold exactly the characters the C.UTF-8 locale gives them ("é" is a
// letter, U+00A0 is not a space) whatever the matcher's own tables say. Byte
// expressions use the classic locale: ASCII only. Built once per class on
// first use; callable from any thread.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class RegExpClass
{
    Alnum,
    Alpha,
    Blank,      // white space that does not break a line
    Cntrl,
    Digit,
    Graph,
    Horizontal, // white space other than the vertical kind
    Lower,
    Print,
    Punct,
    Space,
    Unicode,    // beyond U+00FF
    Upper,
    Vertical,   // line breaks and the vertical tab
    Word,       // alnum and "_"
    Xdigit,
    LineBreak,  // what ends a line for ".", "^" and "$"; no name of its own
};

// The class of a name as the syntax writes it between "[:" and ":]" or in
// \p{...}: alnum, alpha, blank, cntrl, d, digit, graph, h, l, lower, print,
// punct, s, space, u, unicode, upper, v, w, word, xdigit; any case.
bool FindRegExpClass(std::wstring_view name, RegExpClass& found);

// The members (or with complement the non-members) as the inside of a
// bracket expression: "\x{30}-\x{39}\x{41}-\x{5a}...". wide picks the
// locale's classes over all of Unicode, otherwise ASCII bytes.
const std::wstring& RegExpClassBody(RegExpClass regExpClass, bool wide, bool complement);

bool IsRegExpClassMember(char32_t c, RegExpClass regExpClass, bool wide);

// Case folding as the expressions do it: the locale's lower case of one
// character (ASCII only for bytes).
char32_t RegExpLower(char32_t c, bool wide);
// Every character whose lower case is another character, with it, in order.
const std::vector<std::pair<char32_t, char32_t>>& RegExpCaseChanges(bool wide);
