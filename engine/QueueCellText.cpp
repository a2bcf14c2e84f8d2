/*
 * Works out what the queue view shows for one item: a cell's text chosen by column and status, the
 * row image and the row colour. The outcome, charset and language pieces are shared with the
 * exports, and FitQueueCellText shortens any text to the control's room.
 */
#include "engine/QueueCellText.h"

#include "engine/DownloadErrors.h"
#include "engine/QueueViewNames.h"
#include "filters/CountryByCodePage.h"
#include "foundation/StringResources.h"

#include <algorithm>

namespace {

constexpr int kMaxRoom = 80;
constexpr COLORREF kBlack = 0;
// COLORREF holds 0x00BBGGRR, so 0x0000FF is pure red.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGrey = 0x808080;

constexpr unsigned kInProgressText = 265;
constexpr unsigned kAttemptInProgressText = 266;

// A done item shows "found / added", or "?/?" while its parse is pending; a failed one shows
// "-/-"; any other status shows nothing.
std::wstring FoundAndAdded(const ZK_JOB& item, int found, int added)
{
    if (item.stat == JS_DONE)
        return item.parse_pending ? L"?/?"
                                  : std::to_wstring(found) + L" / " + std::to_wstring(added);
    return item.stat == JS_FAILED ? L"-/-" : L"";
}

// Only the one placeholder the text is known to hold is filled in.
std::wstring InProgressText(int attempts)
{
    if (attempts <= 0)
        return LoadStringOr(kInProgressText, L"In progress...");
    std::wstring text = LoadStringOr(kAttemptInProgressText, L"[%0d attempt] In progress...");
    // If the loaded text has no "%0d", it is shown without the count; with 2 attempts the default
    // becomes "[2 attempt] In progress...".
    if (const auto at = text.find(L"%0d"); at != std::wstring::npos)
        text.replace(at, 3, std::to_wstring(attempts));
    return text;
}

std::wstring LogText(const ZK_JOB& item)
{
    switch (item.stat) {
    case JS_DONE:
    case JS_FAILED:
        return QueueOutcomeText(item);
    case JS_IN_WORK:
        return InProgressText(item.retr);
    default:
        return {};
    }
}

} // namespace

std::wstring QueueCellText(const ZK_JOB& item, int column)
{
    switch (column) {
    case kViewUrl:
        return item.url;
    case kViewLinks:
        return FoundAndAdded(item, item.i_lnk, item.i_ulnk);
    case kViewResults:
        return FoundAndAdded(item, item.i_res, item.i_ures);
    case kViewDepth:
        return std::to_wstring(item.deep);
    case kViewDomainDepth:
        return std::to_wstring(item.dom_dp);
    case kViewCharset:
        return QueueCharsetText(item);
    case kViewLangTag:
        // A redirected item's language column stays empty, even when the item is done.
        return item.err != JOB_REDIRECTED ? QueueLanguageText(item) : std::wstring();
    case kViewLog:
        return LogText(item);
    default:
        return {};
    }
}

std::wstring QueueOutcomeText(const ZK_JOB& item)
{
    // Any other item, failed or done with a non-zero code, gets that code's text.
    if (item.stat == JS_DONE && item.err == 0)
        return L"OK";
    std::wstring text = FormatDownloadError(item.err);
    if (item.err == ZK_E_MIME_NOT_ALLOWED && !item.mime.empty())
        text += L" [" + item.mime + L"]";
    return text;
}

std::wstring QueueCharsetText(const ZK_JOB& item)
{
    if (item.stat != JS_DONE || item.err == JOB_REDIRECTED)
        return {};
    return GetCountryNameByCodePage(static_cast<std::uint32_t>(item.cp));
}

std::wstring QueueLanguageText(const ZK_JOB& item)
{
    if (item.stat != JS_DONE || item.lang.empty() || item.lang.front() == L'-')
        return {};
    return item.lang;
}

std::wstring FitQueueCellText(const std::wstring& text, int room)
{
    // A room above 80 counts as 80.
    room = std::min(room, kMaxRoom);
    if (room <= 5)
        return {};
    // With room 10, texts of up to 8 characters stay whole; longer ones become their first 5
    // characters plus "...", 8 characters in all.
    if (static_cast<int>(text.size()) < room - 1)
        return text;
    return text.substr(0, static_cast<std::size_t>(room - 5)) + L"...";
}

int QueueRowImageOf(const ZK_JOB& item, bool inStatusMap, bool inWork)
{
    int image = kImageDone;
    // A negative code outranks the status map, so a failed item never shows as waiting or in work.
    if (item.err < 0)
        image = kImageFailed;
    else if (inStatusMap)
        image = inWork ? kImageInWork : kImageWaiting;
    // This can only match when the code is negative, since only a negative code sets the failed
    // image.
    if (image == kImageFailed &&
        (item.err == JOB_SKIPPED_THIS_SCAN || item.err == JOB_SKIPPED_BY_RULE))
        image = kImageSkipped;
    // A redirect outranks a pending parse; an item with no special state keeps the done image.
    if (image == kImageDone)
        image = item.err == JOB_REDIRECTED ? kImageRedirected
                : item.parse_pending       ? kImageParsePending
                                           : kImageDone;
    return image;
}

COLORREF QueueRowColor(const ZK_JOB& item)
{
    if (item.err == JOB_REDIRECTED || item.IsSkipped())
        return kGrey;
    // A skipped or redirected item stays grey even when failed, and a failed item with code 0 is
    // black.
    return item.err != 0 && item.stat == JS_FAILED ? kRed : kBlack;
}
