#include "engine/QueueCellText.h"

#include <algorithm>

namespace {

constexpr int kMaxRoom = 80;
constexpr COLORREF kBlack = 0;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGrey = 0x808080;

std::wstring FoundAndAdded(const ZK_JOB& item, int found, int added)
{
    if (item.stat == JS_DONE)
        return item.parse_pending ? L"?/?"
                                  : std::to_wstring(found) + L" / " + std::to_wstring(added);
    return item.stat == JS_FAILED ? L"-/-" : L"";
}

} // namespace

std::wstring QueueCellText(const ZK_JOB& item, int column)
{
    switch (column) {
    case 0:
        return item.url;
    case 1:
        return FoundAndAdded(item, item.i_lnk, item.i_ulnk);
    case 2:
        return FoundAndAdded(item, item.i_res, item.i_ures);
    case 3:
        return std::to_wstring(item.deep);
    case 4:
        return std::to_wstring(item.dom_dp);
    default:
        return {};
    }
}

std::wstring FitQueueCellText(const std::wstring& text, int room)
{
    room = std::min(room, kMaxRoom);
    if (room <= 5)
        return {};
    if (static_cast<int>(text.size()) < room - 1)
        return text;
    return text.substr(0, static_cast<std::size_t>(room - 5)) + L"...";
}

int QueueRowImageOf(const ZK_JOB& item, bool inStatusMap, bool inWork)
{
    int image = kImageDone;
    if (item.err < 0)
        image = kImageFailed;
    else if (inStatusMap)
        image = inWork ? kImageInWork : kImageWaiting;
    if (image == kImageFailed &&
        (item.err == JOB_SKIPPED_THIS_SCAN || item.err == JOB_SKIPPED_BY_RULE))
        image = kImageSkipped;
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
    return item.err != 0 && item.stat == JS_FAILED ? kRed : kBlack;
}
