/*
 * Checks IsMarkupSpace and FoldMarkupCase against the answers CompiledRegExp gives for white space
 * and case-insensitive letters, first over wide characters and then over every nonzero byte.
 */
#include "foundation/MarkupChars.h"

#include "foundation/CompiledRegExp.h"

#include <gtest/gtest.h>

#include <string>

// The scanners stand in for expressions only while they ask the same
// character questions: white space and case folding, for every character of
// the basic plane and a few beyond it (text), and every byte (pages).
TEST(MarkupChars, AgreeWithTheRegexLibrary)
{
    const auto space = CompiledRegExp<wchar_t>::Compile(L"/^\\s$/");
    // One capture group per letter under the i flag, so the group that captured names the ASCII
    // letter a character matches; for 'Q' group 17 captures and folded becomes 'a' + 16, which is
    // 'q'.
    const auto letter = CompiledRegExp<wchar_t>::Compile(
        L"/^(?:(a)|(b)|(c)|(d)|(e)|(f)|(g)|(h)|(i)|(j)|(k)|(l)|(m)|(n)|(o)|(p)|(q)|(r)|(s)|(t)|"
        L"(u)|(v)|(w)|(x)|(y)|(z))$/i");
    ASSERT_TRUE(space && letter);
    std::vector<std::wstring> groups;
    int mismatches = 0;
    // Stops after ten mismatches so a broken scanner does not flood the log.
    for (char32_t c = 1; c < 0x10400 && mismatches < 10; ++c) {
        const std::wstring text(1, static_cast<wchar_t>(c));
        const wchar_t ch = text[0];
        wchar_t folded = 0;
        if (letter->Search(text, &groups)) {
            for (std::size_t g = 1; g < groups.size(); ++g) {
                if (!groups[g].empty())
                    folded = static_cast<wchar_t>(L'a' + g - 1);
            }
        }
        // A character whose fold is not an ASCII letter must match no group, so folded stays 0.
        const bool foldsToLetter = FoldMarkupCase(ch) >= L'a' && FoldMarkupCase(ch) <= L'z';
        if (space->Search(text, nullptr) != IsMarkupSpace(ch) ||
            folded != (foldsToLetter ? FoldMarkupCase(ch) : 0)) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c);
            ++mismatches;
        }
    }

    const auto narrowSpace = CompiledRegExp<char>::Compile("/^\\s$/");
    const auto narrowLetter = CompiledRegExp<char>::Compile("/^[a-z]$/i");
    ASSERT_TRUE(narrowSpace && narrowLetter);
    for (int b = 1; b < 256; ++b) {
        const std::string text(1, static_cast<char>(b));
        const char folded = FoldMarkupCase(text[0]);
        EXPECT_EQ(narrowSpace->Search(text, nullptr), IsMarkupSpace(text[0])) << b;
        EXPECT_EQ(narrowLetter->Search(text, nullptr), folded >= 'a' && folded <= 'z') << b;
        // Only A to Z change; every other byte, including those above 127, folds to itself.
        EXPECT_EQ(folded, b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : static_cast<char>(b)) << b;
    }
}
