#include "processing/ResultTemplate.h"

#include "foundation/CompiledRegExp.h"

#include <gtest/gtest.h>

namespace {

struct TemplateCase
{
    const wchar_t* pattern;
    std::vector<std::wstring> groups;
    const wchar_t* clipboard;
    const wchar_t* expected;
};

const std::vector<ZBP_CUSTOM_DATA> kVariables = {
    {L"<%CITY%>", L"Springfield"}, {L"", L"never"}, {L"<%MASK%>", L"${1}"}};

TEST(ResultTemplate, ExpandsEachPlaceholderOnce)
{
    const TemplateCase cases[] = {
        {L"${1}-${0}", {L"ab", L"a"}, L"", L"a-ab"},
        {L"${2}", {L"ab", L"a"}, L"", L"${2}"}, // no such group
        {L"${01}${1x}${}$1", {L"ab", L"a"}, L"", L"${01}${1x}${}$1"},
        {L"${10}",
         {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"ten"},
         L"",
         L"ten"},
        {L"<%CITY%>, <%CLIPBOARD%>", {L"x"}, L"clip", L"Springfield, clip"},
        // Text from the page is put in as it stands, never expanded again.
        {L"${1}", {L"x", L"${0} <%CITY%> <%CLIPBOARD%>"}, L"clip", L"${0} <%CITY%> <%CLIPBOARD%>"},
        {L"<%CLIPBOARD%>${0}", {L"<%CITY%>"}, L"${0}", L"${0}<%CITY%>"},
        // So is a variable's value.
        {L"<%MASK%>", {L"x", L"y"}, L"", L"${1}"},
        {L"", {L"x"}, L"", L""},
    };
    for (const TemplateCase& c : cases) {
        const std::vector<std::wstring_view> groups(c.groups.begin(), c.groups.end());
        EXPECT_EQ(ExpandResultTemplate(c.pattern, groups, c.clipboard, kVariables), c.expected)
            << c.pattern;
    }
}

TEST(ResultTemplate, VariablesAloneForPatterns)
{
    EXPECT_EQ(ExpandVariables(L"/<%CITY%>\\s${1}<%CLIPBOARD%>/", kVariables),
              L"/Springfield\\s${1}<%CLIPBOARD%>/");
}

// A value between \Q and \E is matched as the text it is: the city of a
// people search as the form sends it ("St.+Louis"), or one holding "\E".
TEST(ResultTemplate, QuotedVariablesStayLiteral)
{
    struct Case
    {
        const wchar_t* value;
        const wchar_t* matching;
        const wchar_t* other;
    } const cases[] = {
        {L"St.+Louis", L"City=St.+Louis&", L"City=StX+Louis&"},
        {L"a\\Eb", L"City=a\\Eb&", L"City=aEb&"},
        {L"a\\E.\\Q*", L"City=a\\E.\\Q*&", L"City=a\\EX\\Q*&"},
    };
    for (const Case& c : cases) {
        const std::wstring pattern =
            ExpandVariables(L"/City=\\Q<%CITY%>\\E&/", {{L"<%CITY%>", c.value}});
        const auto expression = CompiledRegExp<wchar_t>::Compile(pattern);
        ASSERT_TRUE(expression) << pattern;
        std::size_t start = 0;
        std::size_t end = 0;
        EXPECT_TRUE(expression->FindFirst(c.matching, start, end)) << pattern;
        EXPECT_FALSE(expression->FindFirst(c.other, start, end)) << pattern;
    }
    // Outside a quote the value goes in as it is; an escaped backslash
    // opens no quote.
    EXPECT_EQ(ExpandVariables(L"<%CITY%>\\\\Q<%CITY%>", {{L"<%CITY%>", L"a\\Eb"}}),
              L"a\\Eb\\\\Qa\\Eb");
}

} // namespace
