#pragma once
// What the queue views draw for one item: cell texts, row image, row colour.
// Free functions of the item alone. The queue calls them on a copy of the
// item, after its locks are released, so a cell never holds a lock while it
// asks the string table, the error table or the country data.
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
    kRowImageCount = 7,
};

// Text of a view column (QueueViewColumn): URL, links and results found /
// added, depths, the country of the page's code page, the language tag and
// the log (the outcome, or the download in progress).
std::wstring QueueCellText(const ZK_JOB& item, int column);
// The text as a list control of room characters (terminator included, at
// most 80) shows it: whole when it fits, else cut with "..."; empty when the
// room is 5 or less.
std::wstring FitQueueCellText(const std::wstring& text, int room);
// inStatusMap: waiting or in work, with inWork telling which.
int QueueRowImageOf(const ZK_JOB& item, bool inStatusMap, bool inWork);
// Grey for redirected and skipped items, red for failed ones, else black.
COLORREF QueueRowColor(const ZK_JOB& item);

// Pieces the views and the exports share.
// The code's text, and for a refused MIME type the type in brackets; "OK"
// for a done item without a code.
std::wstring QueueOutcomeText(const ZK_JOB& item);
// For a done item that was not redirected: the country of its code page.
std::wstring QueueCharsetText(const ZK_JOB& item);
// The page's language tag, unless it is empty or begins with '-'.
std::wstring QueueLanguageText(const ZK_JOB& item);
