// The rule sentence: each link's change to the rule, the normal form of the
// expression, and domains and keywords shown as text, never as markup.
#include "config/wizard/QueueRuleSentence.h"

#include "filters/QueueLinkRuleText.h"

#include <gtest/gtest.h>

namespace {

QLF_RULE Rule(std::wstring expression, int action = 7, int elseAction = 5)
{
    return {L"r", L"*", true, std::move(expression), action, elseAction};
}

} // namespace

TEST(QueueRuleSentence, LinkClicksChangeTheirPartOnly)
{
    const struct
    {
        const wchar_t* expression;
        int action, elseAction;
        const wchar_t* msg;
        bool changed;
        const wchar_t* expressionAfter;
        int actionAfter, elseAfter;
    } cases[] = {
        {L"shop", 7, 7, L"action", true, L"shop", 0, 7},
        {L"shop", 7, 7, L"else", true, L"shop", 7, 0},
        {L"shop", 3, 5, L"action", true, L"shop", 4, 5},
        // A stored code outside 0-7 counts as 7, so the click moves on to 0.
        {L"shop", 12, -4, L"action", true, L"shop", 0, -4},
        {L"shop \x02 buy", 7, 5, L"or_5", true, L"shop \x01 buy", 7, 5},
        {L"shop \x01 buy", 7, 5, L"and_5", true, L"shop \x02 buy", 7, 5},
        // An operator link must name the operator that stands there.
        {L"shop \x01 buy", 7, 5, L"or_5", false, L"shop \x01 buy", 7, 5},
        {L"shop \x02 buy", 7, 5, L"contains_7", true, L"shop \x02 \x03" L"buy", 7, 5},
        {L"\x03shop", 7, 5, L"contains_0", true, L"shop", 7, 5},
        // Positions are read strictly and must point at a link's place.
        {L"shop \x02 buy", 7, 5, L"or_6", false, L"shop \x02 buy", 7, 5},
        {L"shop \x02 buy", 7, 5, L"or_99", false, L"shop \x02 buy", 7, 5},
        {L"shop \x02 buy", 7, 5, L"or_5x", false, L"shop \x02 buy", 7, 5},
        {L"shop \x02 buy", 7, 5, L"or_+5", false, L"shop \x02 buy", 7, 5},
        {L"shop \x02 buy", 7, 5, L"contains_", false, L"shop \x02 buy", 7, 5},
        {L"shop", 7, 5, L"keyword_0", false, L"shop", 7, 5},
        {L"shop", 7, 5, L"", false, L"shop", 7, 5},
    };
    for (const auto& c : cases) {
        QLF_RULE rule = Rule(c.expression, c.action, c.elseAction);
        EXPECT_EQ(ApplyRuleLink(rule, c.msg), c.changed) << c.msg;
        EXPECT_EQ(rule.expression, c.expressionAfter) << c.msg;
        EXPECT_EQ(rule.action, c.actionAfter) << c.msg;
        EXPECT_EQ(rule.elseAction, c.elseAfter) << c.msg;
    }
}

TEST(QueueRuleSentence, ContainsTwiceGivesTheExpressionBack)
{
    QLF_RULE rule = Rule(NormalRuleExpression(L" shop\x01\x03 cart \x02" L"buy "));
    EXPECT_EQ(rule.expression, L"shop \x01 \x03" L"cart \x02 buy");
    const std::wstring before = rule.expression;
    ASSERT_TRUE(ApplyRuleLink(rule, L"contains_7"));
    EXPECT_EQ(rule.expression, L"shop \x01 cart \x02 buy");
    ASSERT_TRUE(ApplyRuleLink(rule, L"contains_7"));
    EXPECT_EQ(rule.expression, before);
}

// Emptying a keyword takes the operator before it; the first keyword takes
// the one after it; the other operators stay where they were.
TEST(QueueRuleSentence, EmptyingAKeywordKeepsTheOtherOperators)
{
    const std::wstring abc = L"a \x01 b \x02 c";
    EXPECT_EQ(SetRuleKeyword(abc, 1, L""), L"a \x02 c");
    EXPECT_EQ(SetRuleKeyword(abc, 0, L""), L"b \x02 c");
    EXPECT_EQ(SetRuleKeyword(abc, 2, L""), L"a \x01 b");
    EXPECT_EQ(SetRuleKeyword(L"a \x01 \x03" L"b", 1, L" x "), L"a \x01 \x03x");
    EXPECT_EQ(AddRuleKeyword(L"shop", L"buy", true, false), L"shop \x02 buy");
    EXPECT_EQ(AddRuleKeyword(L"", L"cart", true, true), L"\x03" L"cart");
    EXPECT_EQ(TrimRuleKeyword(L"(shop!)"), L"shop");
    EXPECT_EQ(TrimRuleKeyword(L" |&()! "), L"");
}

TEST(QueueRuleSentence, TheSentenceLinksEveryPartAtItsPosition)
{
    QLF_RULE rule{L"r", L"shop.example", false, L"shop \x02 \x03" L"cart", 0, 5};
    const std::wstring html = RenderQueueRule(rule);
    for (const wchar_t* part :
         {L"<a href=\"domain\">shop.example</a>", L"<a href=\"allsubdomains\">only</a>",
          L"<a href=\"contains_0\">contains</a>", L"<a href=\"keyword_0\">shop</a>",
          L"<a href=\"or_5\">OR</a>", L"<a href=\"contains_7\">do not contains</a>",
          L"<a href=\"keyword_7\">cart</a>", L"<a href=\"action\">do not add link to queue</a>",
          L"<a href=\"else\">take no action, go to next rule or approve</a>"})
        EXPECT_NE(html.find(part), std::wstring::npos) << part;
    rule.domain = L"*";
    EXPECT_NE(RenderQueueRule(rule).find(L"<a href=\"domain\">ALL DOMAINS</a>"), std::wstring::npos);
}

TEST(QueueRuleSentence, DomainAndKeywordsAreShownAsText)
{
    const QLF_RULE rule{L"r", L"a<b&c\"d", true, L"<i>x</i>", 7, 5};
    const std::wstring html = RenderQueueRule(rule);
    EXPECT_NE(html.find(L">a&lt;b&amp;c&quot;d</a>"), std::wstring::npos) << html;
    EXPECT_NE(html.find(L">&lt;i&gt;x&lt;/i&gt;</a>"), std::wstring::npos) << html;
    EXPECT_EQ(html.find(L"<i>"), std::wstring::npos);
}
