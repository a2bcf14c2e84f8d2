#pragma once
// Names of the queue's views and columns: the captions of views 0 to 3, the
// columns every queue view shows and the columns of the queue's exports. The
// display names come from the string table, in English when it lacks them.
//
// Pure functions; any thread (the string table is read-only once loaded).
#include "foundation/ZK_LV_HEADER.h"

#include <string>
#include <vector>

// Columns of a queue view.
enum QueueViewColumn : int
{
    kViewUrl = 0,
    kViewLinks = 1,   // links found / added
    kViewResults = 2, // results found / added
    kViewDepth = 3,
    kViewDomainDepth = 4,
    kViewCharset = 5, // the country of the page's code page
    kViewLangTag = 6,
    kViewLog = 7,
    kViewColumnCount = 8,
};

// Columns of the queue's exports.
enum QueueExportColumn : int
{
    kExportUrl = 0,
    kExportTotalLinks = 1,
    kExportLinksAdded = 2,
    kExportTotalResults = 3,
    kExportResultsAdded = 4,
    kExportDepth = 5,
    kExportDomainDepth = 6,
    kExportCharset = 7,
    kExportLangTag = 8,
    kExportLog = 9,
    kExportColumnCount = 10,
};

// The caption of a string-table id that names a queue view (138 to 141);
// LoadStringResource's answer for any other id.
std::wstring QueueViewCaption(unsigned id);

// A view's columns: width in pixels, flag 1 on the URL column only.
std::vector<ZK_LV_HEADER> QueueViewColumns();
// The export columns: width is the Excel column width, flag the export flag.
std::vector<ZK_LV_HEADER> QueueExportColumns();
