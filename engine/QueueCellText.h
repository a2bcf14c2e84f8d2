#pragma once
// What the queue views draw for one item: cell texts, row image, row colour.
// Free functions of the item alone; the queue calls them under csQueue.
#include "engine/ZK_JOB.h"
#include "platform/Types.h"

#include <string>

// Row images of the queue views.
enum QueueRowImage : int
{
    kImageWaiting = 0,
    kImageInWork = 1,
    kImageDone = 2,
    kImageFailed = 3,
    kImageSkipped = 4,
    kImageRedirected = 5,
    kImageParsePending = 6,
};

// Text of a column: 0 URL, 1 links found / added, 2 results found / added,
// 3 depth, 4 domain depth. Other columns are empty here.
std::wstring QueueCellText(const ZK_JOB& item, int column);
// The text as a list control of room characters (terminator included, at
// most 80) shows it: whole when it fits, else cut with "..."; empty when the
// room is 5 or less.
std::wstring FitQueueCellText(const std::wstring& text, int room);
// inStatusMap: waiting or in work, with inWork telling which.
int QueueRowImageOf(const ZK_JOB& item, bool inStatusMap, bool inWork);
// Grey for redirected and skipped items, red for failed ones, else black.
COLORREF QueueRowColor(const ZK_JOB& item);
