#pragma once
// What the queue's exports write for one item: the text of each export
// column (QueueExportColumn) and the row's colour. Free functions of the item
// alone, callable from any thread on a copy of an item.
#include "engine/ZK_JOB.h"
#include "platform/Types.h"

#include <string>

// Empty for a null item, for counts of an item not yet done, and for a
// column past the last.
std::wstring QueueExportText(const ZK_JOB* item, int column);
// Blue-grey (0xD58E53) for a redirected item, red for a failed or skipped
// one, black for other done ones, grey for the rest.
COLORREF QueueExportColor(const ZK_JOB& item);
