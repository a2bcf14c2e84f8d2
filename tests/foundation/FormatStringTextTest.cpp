#include "foundation/FormatStringText.h"

#include <gtest/gtest.h>

// Texts from the table may hold any '%': only the known placeholders are
// filled, so a translated text can never act as a format.
TEST(FormatStringText, FillsOnlyTheKnownPlaceholders)
{
    const struct
    {
        const wchar_t* text;
        std::initializer_list<std::wstring_view> args;
        const wchar_t* expected;
    } cases[] = {
        {L"Required dll not found:\n%s\nPlease re-install application",
         {L"ZelkResources.xml"},
         L"Required dll not found:\nZelkResources.xml\nPlease re-install application"},
        {L"%2 before %1", {L"a", L"b"}, L"b before a"},
        {L"(%0d) %s", {L"12", L"Emails"}, L"(12) Emails"},
        {L"%ls and %d", {L"x", L"7"}, L"x and 7"},
        {L"100%% done", {}, L"100% done"},
        {L"%s %s", {L"only"}, L"only %s"},
        {L"%3 of %1", {L"a"}, L"%3 of a"},
        {L"%n%x%08x%p%", {L"a"}, L"%n%x%08x%p%"},
        {L"%1%1", {L"ab"}, L"abab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatStringText(c.text, c.args), c.expected) << c.text;
}
