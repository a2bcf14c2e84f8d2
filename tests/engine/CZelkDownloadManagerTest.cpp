#include "engine/CZelkDownloadManager.h"

#include "engine/CZelkStatus.h"
#include "tests/support/CoreRig.h"

#include <gtest/gtest.h>

#include <string>

// One fill, then the counts: the fill starts as many downloads as the limit
// allows, the oldest items first, and answers as the core expects.
TEST(CZelkDownloadManager, OneFillStartsUpToTheLimit)
{
    CoreRig rig(3);
    for (int i = 0; i < 10; ++i) {
        const std::wstring url = L"http://f/" + std::to_wstring(i);
        rig.script.Add(url, {TransportScript::Hold()});
        rig.AddStart({url});
    }
    CZelkDownloadManager& downloads = *rig.core->GetDownloadManager();
    downloads.SetThreadLimit(3);

    EXPECT_EQ(downloads.FillSlots(), CZelkDownloadManager::kFillAllBusy); // not running
    EXPECT_TRUE(rig.script.Started().empty());

    theZelkStatus.SetProcessStatus(CZelkStatus::PS_RUNNING);
    EXPECT_EQ(downloads.FillSlots(), CZelkDownloadManager::kFillAllBusy);
    EXPECT_EQ(rig.script.Started(),
              (std::vector<std::wstring>{L"http://f/0", L"http://f/1", L"http://f/2"}));
    EXPECT_EQ(downloads.GetActiveCount(), 3);
    EXPECT_EQ(downloads.GetFreeSlotCount(), CZelkDownloadManager::kSlotCount - 3);
    EXPECT_EQ(rig.queue.GetWaitingCount(), 10); // in work counts as waiting

    EXPECT_EQ(downloads.FillSlots(), CZelkDownloadManager::kFillNoFreeSlot);
    EXPECT_EQ(rig.script.Started().size(), 3u);
}

TEST(CZelkDownloadManager, AnEmptyQueueWithNothingActiveEndsTheRun)
{
    CoreRig rig;
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_RUNNING);
    EXPECT_EQ(rig.core->GetDownloadManager()->FillSlots(),
              CZelkDownloadManager::kFillNothingLeft);
}
