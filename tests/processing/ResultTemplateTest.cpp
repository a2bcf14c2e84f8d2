#include "processing/ResultTemplate.h"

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
    for (const TemplateCase& c : cases)
        EXPECT_EQ(ExpandResultTemplate(c.pattern, c.groups, c.clipboard, kVariables), c.expected)
            << c.pattern;
}

TEST(ResultTemplate, VariablesAloneForPatterns)
{
    EXPECT_EQ(ExpandVariables(L"/<%CITY%>\\s${1}<%CLIPBOARD%>/", kVariables),
              L"/Springfield\\s${1}<%CLIPBOARD%>/");
}

} // namespace
