// The link-result rules: which rows a store keeps, the rule's inversion and
// action, and rules that do not compile.
#include "filters/CFilterLinksRes.h"

#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "engine/EngineGlobals.h"
#include "filters/BLOCK_REASON.h"
#include "foundation/GlobalSettings.h"
#include "tests/support/ScopedSettings.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Starts from cleared settings, so only these two keys count. Each rule line, separated by
// newlines, reads "pattern, tab, invert, tab, action", as the cases use it.
std::unique_ptr<CFilterLinksRes, ZelkRelease> FilterWith(bool use, const wchar_t* rules)
{
    theProjectSettings.Clear();
    theProjectSettings.SetBool(L"UseLinkFilter", use);
    theProjectSettings.SetString(L"LinkFilterValue", rules);
    std::unique_ptr<CFilterLinksRes, ZelkRelease> filter(new CFilterLinksRes);
    filter->LoadSettings();
    return filter;
}

// The row holds the link and then an empty field, and linkField says which of the two the rule
// reads. The leading 0 is the queue item id that an ignore action would act on.
bool Kept(CFilterLinksRes& filter, const wchar_t* link, int linkField = 1)
{
    return !filter.RejectResult(0, {link, L""}, linkField);
}

} // namespace

TEST(CFilterLinksRes, RulesDecideWhichLinksStay)
{
    ScopedSettings keep{theProjectSettings};
    struct Case
    {
        bool use;
        const wchar_t* rules;
        const wchar_t* link;
        bool kept;
    } const cases[] = {
        {true, L"forum\t0\t0", L"http://a.test/Forum/1", true},
        {true, L"forum\t0\t0", L"http://a.test/blog/1", false},
        {true, L"forum\t1\t0", L"http://a.test/forum/1", false},
        {true, L"forum\t1\t0", L"http://a.test/blog/1", true},
        {true, L"forum\t 1\t0", L"http://a.test/forum/1", true}, // only "1" inverts
        {true, L"forum|board&thread\t0\t0", L"http://a.test/board/thread", true},
        {true, L"&|\t0\t1\nblog\t0\t0", L"http://a.test/blog", true},
        {true, L"&|\t0\t1\nblog\t0\t0", L"http://a.test/forum", false},
        {true, L"&|\t0\t0", L"http://a.test/", true}, // no rule compiles: off
        {true, L"", L"http://a.test/", true},
        {false, L"forum\t0\t0", L"http://a.test/blog", true},
        {true, L"forum", L"http://a.test/blog", false}, // missing columns: keep, no action
    };
    // The cases show that patterns match regardless of case, "|" and "&" combine terms, and only
    // an exact "1" inverts a rule. A line of operators compiles nothing, and with no compiled rule
    // every link stays. A line without columns still acts as a plain rule.
    for (const Case& c : cases) {
        auto filter = FilterWith(c.use, c.rules);
        EXPECT_EQ(Kept(*filter, c.link), c.kept) << c.rules << L" / " << c.link;
    }
    // A rule never tests the store's page field, nor an empty field.
    auto filter = FilterWith(true, L"forum\t0\t0");
    // Field 0 is never tested, so the row counts as not matching and is dropped.
    EXPECT_FALSE(Kept(*filter, L"http://a.test/forum", 0));
    EXPECT_FALSE(Kept(*filter, L""));
}

// A matching rule with action 1 puts the page's site on the ignore list:
// its waiting pages are skipped, and the link is kept.
TEST(CFilterLinksRes, MatchingRuleCanIgnoreThePagesSite)
{
    ScopedSettings keep{theProjectSettings};
    // The ignore action works on the main core's queue, so engine globals must exist before any
    // filter acts on an id.
    ASSERT_TRUE(EngineGlobals::Create());
    CZelkQueueBase& queue = CZelkMainCore::GetInstance()->GetQueue();
    queue.Initialize(100);
    std::uint32_t ids[3] = {};
    int i = 0;
    // Two waiting jobs share the site spam.test and one is on ok.test. The ids are kept to check
    // each job's state later.
    for (const wchar_t* url : {L"http://spam.test/a", L"http://spam.test/b", L"http://ok.test/"}) {
        auto item = std::make_unique<ZK_JOB>();
        item->url = url;
        ids[i++] = queue.AddItem(item, JS_WAITING);
    }
    auto none = FilterWith(true, L"casino\t0\t0");
    EXPECT_TRUE(!none->RejectResult(ids[2], {L"http://x.test/casino", L""}, 1));
    auto ignore = FilterWith(true, L"casino\t0\t1");
    // Action 1 keeps the link, yet ignores the site of job ids[0]: spam.test, not the site in the
    // link.
    EXPECT_TRUE(!ignore->RejectResult(ids[0], {L"http://x.test/casino", L""}, 1));

    std::unique_ptr<ZK_JOB> item;
    ASSERT_TRUE(queue.GetItemCopy(ids[1], item));
    // The other waiting page of spam.test is marked skipped by rule, while ok.test stays waiting.
    EXPECT_EQ(item->err, JOB_SKIPPED_BY_RULE);
    ASSERT_TRUE(queue.GetItemCopy(ids[2], item));
    EXPECT_EQ(item->stat, JS_WAITING);
    // IgnoreDomain reports whether it newly listed a site, so it doubles as a probe: false means
    // spam.test was already on the list.
    EXPECT_FALSE(queue.IgnoreDomain(ids[0], kReasonKeywordFilter)) << "listed already";
    EXPECT_TRUE(queue.IgnoreDomain(ids[2], kReasonKeywordFilter)) << "action 0 listed nothing";
    EngineGlobals::Destroy();
}
