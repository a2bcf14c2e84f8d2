/*
 * Checks the save-progress helpers. A cancel flag set on another thread is visible after join. The
 * free helpers treat a null progress as not cancelled and send its report nowhere. SavePercent
 * stays within 0..100.
 */
#include "foundation/CSaveProgress.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class RecordingProgress : public CSaveProgress
{
public:
    void OnProgress(int percent) override { seen.push_back(percent); }
    std::vector<int> seen;
};

} // namespace

TEST(CSaveProgress, CancelSetOnAnotherThreadIsSeenAndNullMeansNeither)
{
    RecordingProgress progress;
    EXPECT_FALSE(progress.IsCancelled());
    std::thread([&] { progress.SetCancel(true); }).join();
    EXPECT_TRUE(IsSaveCancelled(&progress));
    progress.SetCancel(false);
    EXPECT_FALSE(progress.IsCancelled());

    EXPECT_FALSE(IsSaveCancelled(nullptr));
    ReportSaveProgress(nullptr, 50);
    ReportSaveProgress(&progress, 50);
    EXPECT_EQ(progress.seen, std::vector<int>{50});
}

TEST(CSaveProgress, PercentIsBoundedAndSafeForAnEmptyTotal)
{
    // A zero total gives 0 instead of dividing by zero, and 5 of 3 caps at 100. 1 of 3 gives 33
    // and 999,999,999,999 of 1,000,000,000,000 gives 99, so the percent is truncated and totals
    // beyond 32 bits still work.
    EXPECT_EQ(SavePercent(0, 0), 0);
    EXPECT_EQ(SavePercent(1, 3), 33);
    EXPECT_EQ(SavePercent(5, 3), 100);
    EXPECT_EQ(SavePercent(999'999'999'999ULL, 1'000'000'000'000ULL), 99);
}
