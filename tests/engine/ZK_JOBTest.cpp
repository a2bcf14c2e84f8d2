/*
 * Checks how IsSkipped and IsBad classify a job from its status and error code.
 */
#include "engine/ZK_JOB.h"

#include <gtest/gtest.h>

TEST(ZK_JOB, FailedItemsAreSkippedOrBadByTheirCode)
{
    struct Case
    {
        std::int32_t stat;
        HRESULT err;
        bool skipped, bad;
    };
    // Only a failed job is skipped or bad: the two skip codes make it skipped, and any other code,
    // 0 included, makes it bad. A done or waiting job is neither, whatever its code.
    const Case cases[] = {
        {JS_FAILED, JOB_SKIPPED_THIS_SCAN, true, false},
        {JS_FAILED, JOB_SKIPPED_BY_RULE, true, false},
        {JS_FAILED, E_FAIL, false, true},
        {JS_FAILED, 0, false, true},
        {JS_DONE, JOB_SKIPPED_THIS_SCAN, false, false},
        {JS_DONE, JOB_REDIRECTED, false, false},
        {JS_WAITING, 0, false, false},
    };
    for (const Case& c : cases) {
        ZK_JOB job;
        job.stat = c.stat;
        job.err = c.err;
        EXPECT_EQ(job.IsSkipped(), c.skipped) << c.stat << " " << c.err;
        EXPECT_EQ(job.IsBad(), c.bad) << c.stat << " " << c.err;
    }
}
