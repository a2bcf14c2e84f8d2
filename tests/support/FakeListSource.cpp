/*
 * Fills cells with text built from the request and counts them. In the destructor it runs the
 * test's hooks around unlinking the records.
 */
#include "tests/support/FakeListSource.h"

#include "foundation/ListItemRequest.h"

#include <mutex>

FakeListSource::~FakeListSource()
{
    if (beforeUnlink)
        beforeUnlink();
    UnlinkAllRecords();
    if (afterUnlink)
        afterUnlink();
}

void FakeListSource::GetItemText(ListItemRequest& request, int index)
{
    // The hook runs before either lock is taken, so it can block or take locks itself. Row 2,
    // column 1 in view 0 gives "2,1@0".
    if (onCell)
        onCell();
    std::scoped_lock queueLock(csQueue);
    std::scoped_lock viewLock(csLV);
    request.text = std::to_wstring(request.row) + L"," + std::to_wstring(request.column) + L"@" +
                   std::to_wstring(index);
    ++cellsFilled;
}

void FakeListSource::SetHeaders(int index, std::vector<ZK_LV_HEADER> headers)
{
    std::scoped_lock lock(csLV);
    if (std::vector<ZK_LV_HEADER>* slot = GetHeaders(index))
        *slot = std::move(headers);
}

std::vector<ZK_LV_HEADER> FakeListSource::HeadersOf(int index)
{
    std::scoped_lock lock(csLV);
    const std::vector<ZK_LV_HEADER>* headers = GetHeaders(index);
    // Returns a copy, which is empty when the index has no headers.
    return headers ? *headers : std::vector<ZK_LV_HEADER>{};
}
