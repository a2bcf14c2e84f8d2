#pragma once
// The program's expression syntax (Perl's, as the schemes have always been
// written) rewritten for the matcher, so each construct keeps its meaning:
//   - \w \s \l \u \h \v, their negations and [[:name:]] become the locale's
//     classes spelled out (RegExpClasses); \d stays ASCII digits.
//   - \b \B \< \> judge word characters by that same \w.
//   - "." outside dot-all mode stops only at \n \r \f U+0085 U+2028 U+2029,
//     and ^ $ in multi-line mode break lines at those alone (not at \v).
//   - \Z matches before any run of line breaks at the end; \` and \' are the
//     ends of the text; {,n} is literal text; an escaped letter without a
//     meaning is the letter itself; [.x.] and [=x=] of one character are
//     that character.
//   - a range that begins or ends at a class ([\d-z]) stays an error.
//   - without regard to case a character matches every character with the
//     same lower case in the locale (K finds the Kelvin sign, i finds İ,
//     σ does not find ς): letters become classes of those characters.
// Refused (the construct is named): \N (named characters) and collating
// elements or equivalence classes of more than one character.
// Pure functions, callable from any thread.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct RegExpFlags;

enum class DialectOutcome
{
    Translated,
    Faulty,      // an error in the pattern itself, as before
    Unsupported, // a construct the matcher cannot express; named in construct
};

// pattern (as written, without slashes and flags) rewritten into out. wide:
// text of characters (the locale's classes), otherwise bytes (ASCII).
DialectOutcome TranslateRegExp(std::wstring_view pattern, const RegExpFlags& flags, bool wide,
                               std::wstring& out, std::wstring& construct);

// TranslateRegExp's outcome alone, without the work of spelling classes out.
DialectOutcome CheckRegExp(std::wstring_view pattern, const RegExpFlags& flags, bool wide,
                           std::wstring& construct);

struct RequiredCharacter;
// The longest text a translated pattern can match before the character c,
// where c is text of its own in each top-level branch (not in a group, not
// repeated); npos otherwise or without a bound. branches receives each
// branch's place of c (see RequiredCharacters).
std::size_t MaxLengthBefore(std::wstring_view translated, char32_t c,
                            std::vector<RequiredCharacter>& branches);

// Characters of which every match of one top-level branch holds one at the
// same place (a character, or a small class of characters), and the longest
// text that branch can match before that place.
struct RequiredCharacter
{
    std::u32string chars;
    std::size_t before = 0;
    // The branch is [begin, end) of the pattern; the place is [at, after).
    std::size_t begin = 0;
    std::size_t at = 0;
    std::size_t after = 0;
    std::size_t end = 0;
};
// For each top-level branch of a translated pattern, in order, the
// character or small class of its own (as MaxLengthBefore) with a bound
// before it that rank puts first: the lowest rank (a class ranks as its
// commonest member), then fewer characters, then the least text before it;
// a negative rank refuses a character. False when some branch has none.
bool RequiredCharacters(std::wstring_view translated, const std::function<int(char32_t)>& rank,
                        std::vector<RequiredCharacter>& branches);

// Whether a translated pattern repeats without bound a group that itself
// holds a repeat without bound, as (a+)+ does: the form whose failing
// matches take exponential time.
bool HasNestedUnboundedRepeat(std::wstring_view translated);
