#pragma once
// A data source for list-view tests: answers a cell with "row,column@view",
// taking csQueue then csLV as the real sources do, and lets a test step in
// while a cell is being filled.
#include "foundation/CZelkVirtualLV.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

class FakeListSource : public CZelkVirtualLV
{
public:
    FakeListSource() = default;
    ~FakeListSource() override;

    void GetItemText(ListItemRequest& request, int index) override;

    // Runs inside GetItemText before the source's locks are taken.
    std::function<void()> onCell;
    // Runs in the destructor before the records are unlinked, and after.
    std::function<void()> beforeUnlink;
    std::function<void()> afterUnlink;
    std::atomic<int> cellsFilled{0};

    using CZelkVirtualLV::csQueue;
    using CZelkVirtualLV::GetViewCaption;
    std::vector<ZK_LV_HEADER> HeadersOf(int index);
    void SetHeaders(int index, std::vector<ZK_LV_HEADER> headers);
};
