#include "foundation/WildcardMask.h"
#include "foundation/WildcardMaskList.h"
#include "platform/Locale.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The plain definition, by recursion over both lowered texts.
bool Reference(std::wstring_view text, std::wstring_view mask)
{
    if (mask.empty())
        return text.empty();
    if (mask[0] == L'*')
        return Reference(text, mask.substr(1)) ||
               (!text.empty() && Reference(text.substr(1), mask));
    return !text.empty() && (mask[0] == L'?' || mask[0] == text[0]) &&
           Reference(text.substr(1), mask.substr(1));
}

bool ReferenceMatch(std::wstring_view text, std::wstring_view mask)
{
    if (mask.find_first_of(L"*?") == std::wstring_view::npos)
        return text == mask;
    return Reference(platform::ToLower(text), platform::ToLower(mask));
}

bool MaskMatches(std::wstring_view text, std::wstring_view mask)
{
    return WildcardMask(mask).Matches(text, WildcardMask::Lower(text));
}

} // namespace

// Every short mask and text over letters of both cases (ASCII and not), the
// two wildcards and a dot, against the plain definition.
TEST(WildcardMask, AgreesWithTheDefinition)
{
    const std::wstring alphabet = L"aAbÉé.*?";
    std::mt19937 random(36);
    std::uniform_int_distribution<std::size_t> length(0, 7), letter(0, alphabet.size() - 1);
    const auto make = [&] {
        std::wstring text(length(random), L' ');
        for (wchar_t& c : text)
            c = alphabet[letter(random)];
        return text;
    };
    for (int i = 0; i < 40000; ++i) {
        const std::wstring text = make(), mask = make();
        ASSERT_EQ(MaskMatches(text, mask), ReferenceMatch(text, mask))
            << testing::PrintToString(text) << " ~ " << testing::PrintToString(mask);
    }
}

// The shapes the filters' lists hold.
TEST(WildcardMask, ListMasks)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* mask;
        bool match;
    } cases[] = {
        {L"/PHOTO.JPG", L"*.jpg", true},
        {L"/backup.R01", L"*.r??", true},
        {L"/backup.r0", L"*.r??", false},
        {L"/a.tar.gz", L"*.gz", true},
        {L"/gz", L"*.gz", false},
        {L"http://a.test/?x=1&File=2", L"*&file=*", true},
        {L"http://a.test/LogOut", L"*logout*", true},
        {L"https://www.ftc.gov/", L"https://www.ftc.gov/*", true},
        {L"https://www.ftc.gov", L"https://www.ftc.gov/*", false},
        {L"ab", L"a*b*", true},
        {L"aXbYaZb", L"*a?b", true},
        {L"aabb", L"a*ab*b", true}, // head, middle and tail may not overlap
        {L"aab", L"a*ab*b", false},
        {L"ÉTÉ.PDF", L"été.*", true},
        {L"http://A.test/", L"http://a.test/", false}, // a plain mask keeps case
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskMatches(c.text, c.mask), c.match)
            << testing::PrintToString(c.text) << " ~ " << testing::PrintToString(c.mask);
}

TEST(WildcardMaskList, AnyMaskAndEmptyMasks)
{
    WildcardMaskList list;
    EXPECT_FALSE(list.AnyMatches(L"x"));
    list.Add(L"");
    EXPECT_TRUE(list.IsEmpty()); // an empty mask matches nothing and is left out
    EXPECT_FALSE(list.AnyMatches(L""));
    list.Add(L"http://Plain.test/");
    EXPECT_FALSE(list.AnyMatches(L"http://plain.test/"));
    EXPECT_TRUE(list.AnyMatches(L"http://Plain.test/"));
    list.Add(L"*LOGOUT*");
    EXPECT_TRUE(list.AnyMatches(L"http://a.test/logout"));
    EXPECT_FALSE(list.AnyMatches(L"http://a.test/login"));
}
