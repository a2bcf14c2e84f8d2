#include "filters/CDomainFilter.h"

#include "foundation/GlobalSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::uint32_t kDomain = 0xA11CEu, kOther = 0xB0Bu;

void LoadLimit(CDomainFilter& filter, bool use, int limit, int action)
{
    theProjectSettings.Clear();
    theProjectSettings.SetBool(L"DPD_UseDocumentPerDomainLimit", use);
    theProjectSettings.SetNumber(L"DPD_DocumentPerDomainLimit", limit);
    theProjectSettings.SetNumber(L"DPD_DocumentLimitAction", action);
    filter.LoadSettings();
    theProjectSettings.Clear();
}

// Offers a waiting link of the domain as the queue does (check, then count
// what it stores) and tells what became of it: 'w' queued waiting, 's'
// queued skipped, '-' refused.
char Offer(CDomainFilter& filter, std::uint32_t domain)
{
    ZK_JOB job;
    job.dom_id = domain;
    if (!filter.CheckJob(job))
        return '-';
    filter.CountDocument(domain);
    if (job.stat == JS_WAITING)
        return 'w';
    return job.stat == JS_FAILED && job.err == JOB_SKIPPED_THIS_SCAN ? 's' : '?';
}

} // namespace

TEST(CDomainFilter, LinksOfADomainPastItsLimit)
{
    struct Case
    {
        const char* name;
        bool use;
        int limit, action;
        // 'o' offers a link; 'S' ('R') a queue-link rule stops the domain
        // with its further links skipped (refused), as the queue does it for
        // the link that triggered the rule: stop, then count.
        const char* script;
        const char* outcome; // of the offers
    } cases[] = {
        {"limit 3, refuse the rest", true, 3, 0, "oooooo", "www---"},
        {"limit 3, skip the rest", true, 3, 1, "oooooo", "wwwsss"},
        {"any action but 0 skips", true, 3, 7, "oooooo", "wwwsss"},
        {"limit 0 is no limit", true, 0, 0, "oooooo", "wwwwww"},
        {"limit not in use", false, 3, 0, "oooooo", "wwwwww"},
        {"a negative limit is never reached", true, -1, 0, "oooooo", "wwwwww"},
        {"stopped by a rule, no limit in use", false, 3, 0, "oSooo", "wsss"},
        {"stopped by a rule, refusing", false, 3, 1, "oRooo", "w---"},
        // A new domain's record counts one: below the limit the rule's value stays.
        {"stopped by a rule as its first link", true, 3, 0, "Sooo", "sss"},
        // A known domain's record is set to the limit: the limit's action decides.
        {"stopped by a rule after a link", true, 3, 0, "oSooo", "w---"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDomainFilter filter;
        LoadLimit(filter, c.use, c.limit, c.action);
        std::string outcome;
        for (const char* step = c.script; *step; ++step) {
            if (*step == 'o') {
                outcome += Offer(filter, kDomain);
            } else {
                filter.SetDomainState(kDomain, *step == 'S');
                filter.CountDocument(kDomain);
            }
        }
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(Offer(filter, kOther), 'w') << "other domains count apart";
    }
}

TEST(CDomainFilter, StoppedDomainStaysStoppedUntilCleared)
{
    CDomainFilter filter;
    LoadLimit(filter, true, 2, 0);
    EXPECT_EQ(Offer(filter, kDomain), 'w');
    EXPECT_EQ(Offer(filter, kDomain), 'w');
    EXPECT_EQ(Offer(filter, kDomain), '-');

    // A link that is already skipped or failed passes unchanged.
    ZK_JOB failed;
    failed.dom_id = kDomain;
    failed.stat = JS_FAILED;
    failed.err = E_FAIL;
    EXPECT_TRUE(filter.CheckJob(failed));
    EXPECT_EQ(failed.err, E_FAIL);

    LoadLimit(filter, false, 2, 0);
    EXPECT_EQ(Offer(filter, kDomain), '-') << "a reload keeps the records";
    filter.Clear();
    EXPECT_EQ(Offer(filter, kDomain), 'w');
}
