#include "filters/CZelkFilterBase.h"
#include "filters/CZelkQueueFilterBase.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
struct PlainFilter : CZelkFilterBase
{
};
struct PlainQueueFilter : CZelkQueueFilterBase
{
    void LoadSettings() override {}
};
} // namespace

// A filter that overrides nothing is harmless in every role but that of a
// parser's result filter, where it lets nothing through; a scheduling filter
// that overrides nothing holds every job.
TEST(CZelkFilterBase, DefaultAnswersOfBothBases)
{
    std::unique_ptr<PlainFilter, ZelkRelease> filter(new PlainFilter);
    PlainQueueFilter queueFilter;
    ZK_JOB job;
    job.id = 42;
    job.url = L"http://example.org/";
    bool addResults = true, addLinks = true;
    std::vector<std::wstring> fields = {L"a@example.org", L"42"};
    int value = 7;

    struct Row
    {
        const char* operation;
        bool answer;
        bool expected;
    };
    const Row rows[] = {
        {"AcceptJob accepts", filter->AcceptJob(job), true},
        {"CheckDocument goes on", filter->CheckDocument(L"<html>", job, addResults, addLinks), true},
        {"RejectResult keeps", filter->RejectResult(job.id, fields, 1), false},
        {"AcceptResult drops", filter->AcceptResult(L"<html>", job, L"", fields), false},
        {"IsJobHeld holds", queueFilter.IsJobHeld(job, value), true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.answer, row.expected) << row.operation;

    EXPECT_TRUE(addResults && addLinks);
    EXPECT_EQ(fields, (std::vector<std::wstring>{L"a@example.org", L"42"}));
    EXPECT_EQ(value, 7);
}
