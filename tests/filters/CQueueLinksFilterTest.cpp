#include "filters/CQueueLinksFilter.h"

#include "filters/QueueLinkRuleText.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "tests/support/TestPath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Nine lines: six usable rules, and three that build none (a missing column,
// a word for a number, an expression without terms).
std::wstring RulesFixture()
{
    return ReadUtf8TextFile(FromUtf8(TestPath(ZELK_TEST_FIXTURES "/filters/queue-link-rules.txt")));
}

void Load(CQueueLinksFilter& filter, bool use, const std::wstring& rules)
{
    theProjectSettings.SetBool(L"UseQueueLinksFilter", use);
    theProjectSettings.SetString(L"QueueLinksFilter", rules);
    filter.LoadSettings();
    theProjectSettings.Clear();
}

} // namespace

TEST(CQueueLinksFilter, RulesDecideInOrderByDomainAndKeywords)
{
    CQueueLinksFilter filter;
    Load(filter, true, RulesFixture());
    struct Case
    {
        const wchar_t* url;
        int action;
    } cases[] = {
        {L"http://shop.test/cart/checkout", 0}, // (cart and checkout) or basket
        {L"http://shop.test/basket", 0},
        {L"HTTP://SHOP.TEST/Cart/CheckOut", 0},     // rules and URL compared in lower case
        {L"http://shop.test/cart", 7},              // passed on by every rule
        {L"http://www.shop.test/cart/checkout", 7}, // the rule does not cover hosts below
        {L"http://blog.test/post", 1},              // (not archive) and blog
        {L"http://www.blog.test/archive/2020", 7},
        {L"http://self.test/index.html", 7},      // the host itself is not searched ...
        {L"http://self.test/go?to=self.test", 6}, // ... what follows it is
        {L"http://lead.test/lead", 4},            // a leading "and" joins to false
        {L"http://shop.test/admin", 4},           // passed on by one rule, caught by another
        {L"http://any.test/admin/", 4},
        {L"http://nameless.test/x", 0}, // a rule without a name still counts
        {L"http://x.test/foo", 7},      // the damaged lines built no rule
        {L"not a url with admin", 4},   // "*" needs no host
    };
    for (const Case& c : cases)
        EXPECT_EQ(filter.Check(c.url), c.action) << ToUtf8(c.url);
}

TEST(CQueueLinksFilter, OffWithoutAUsableRule)
{
    struct Case
    {
        const char* name;
        bool use;
        std::wstring rules;
    } cases[] = {
        {"switched off", false, RulesFixture()},
        {"no rules", true, L""},
        {"only damaged lines", true, L"Short\tx.test\tN\tfoo\t0\nNo terms\t*\tN\t\x01\x02\t0\t0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQueueLinksFilter filter;
        Load(filter, true, L"Any\t*\tN\tfoo\t0\t0\n");
        ASSERT_EQ(filter.Check(L"http://x.test/foo"), 0);
        Load(filter, c.use, c.rules);
        EXPECT_EQ(filter.Check(L"http://x.test/foo"), CQueueLinksFilter::kNoRule);
        EXPECT_EQ(filter.Check(L"http://shop.test/basket"), CQueueLinksFilter::kNoRule);
    }
}

TEST(CQueueLinksFilter, EditorLinesReadBack)
{
    const QLF_RULE rule = {L"Shop", L"shop.test", true, L"cart\x01\x03pay", 3, 6};
    const std::wstring line = FormatQueueLinkRule(rule);
    EXPECT_EQ(line, L"Shop\tshop.test\tY\tcart\x01\x03pay\t3\t6\n");
    const auto parsed = ParseQueueLinkRules(line + line);
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[1].expression, rule.expression);
    EXPECT_TRUE(parsed[1].allSubdomains);
    EXPECT_EQ(parsed[1].action, 3);
    EXPECT_EQ(parsed[1].elseAction, 6);
}
