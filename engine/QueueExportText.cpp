/*
 * Chooses each export column's text for one item and the row colour. Counts stay empty until the
 * item is done, and unfinished items are labelled "Unprocessed"; the outcome, charset and language
 * texts come from the view helpers.
 */
#include "engine/QueueExportText.h"

#include "engine/QueueCellText.h"
#include "engine/QueueViewNames.h"

namespace {

constexpr COLORREF kRedirectedColour = 0xD58E53;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlack = 0;
constexpr COLORREF kGrey = 0x808080;

std::wstring DoneCount(const ZK_JOB& item, int count)
{
    return item.stat == JS_DONE ? std::to_wstring(count) : std::wstring();
}

std::wstring LogText(const ZK_JOB& item)
{
    if (item.stat == JS_DONE || item.stat == JS_FAILED)
        return QueueOutcomeText(item);
    return L"Unprocessed";
}

} // namespace

std::wstring QueueExportText(const ZK_JOB* item, int column)
{
    if (!item)
        return {};
    switch (column) {
    case kExportUrl:
        return item->url;
    case kExportTotalLinks:
        return DoneCount(*item, item->i_lnk);
    case kExportLinksAdded:
        return DoneCount(*item, item->i_ulnk);
    case kExportTotalResults:
        return DoneCount(*item, item->i_res);
    case kExportResultsAdded:
        return DoneCount(*item, item->i_ures);
    case kExportDepth:
        return std::to_wstring(item->deep);
    case kExportDomainDepth:
        return std::to_wstring(item->dom_dp);
    case kExportCharset:
        return QueueCharsetText(*item);
    case kExportLangTag:
        // Unlike the view, the export keeps a redirected item's language tag.
        return QueueLanguageText(*item);
    case kExportLog:
        return LogText(*item);
    default:
        return {};
    }
}

COLORREF QueueExportColor(const ZK_JOB& item)
{
    // Only a done redirect gets this colour; a failed item with a code is red.
    if (item.err == JOB_REDIRECTED && item.stat == JS_DONE)
        return kRedirectedColour;
    if (item.err != 0 && item.stat == JS_FAILED)
        return kRed;
    // Waiting and in-work items, and failed items with code 0, end up grey.
    return item.stat == JS_DONE ? kBlack : kGrey;
}
