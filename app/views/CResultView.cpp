/*
 * Implements the owner-data list. SourceLink is what the source holds: its count, caption and
 * redraw calls only store into the frame's handover, while its column and image calls act on the
 * list at once. The control's drawing callbacks build a ListItemRequest for each cell or row and
 * ask the source through m_record, passing the link so the source knows which control is asking.
 * AttachSource and DetachSource hook and unhook the link and the record by view index.
 * RedrawChanged runs on the frame's tick and turns the handed redraw requests and a queue's
 * changed rows into row refreshes.
 */
#include "app/views/CResultView.h"

#include "app/ColourFromColorRef.h"
#include "app/views/CResultFrame.h"
#include "app/views/ResultFrameHandover.h"
#include "app/views/ResultWindows.h"
#include "app/views/RowImageList.h"
#include "engine/CZelkQueueBase.h"
#include "foundation/CZelkClassBase.h"
#include "foundation/CZelkVirtualLV.h"
#include "foundation/ListItemRequest.h"

#include <algorithm>
#include <vector>

namespace {

wxListColumnFormat ToListFormat(int format)
{
    switch (format) {
    case VirtualListControl::kColumnRight:
        return wxLIST_FORMAT_RIGHT;
    case VirtualListControl::kColumnCentre:
        return wxLIST_FORMAT_CENTRE;
    default:
        return wxLIST_FORMAT_LEFT;
    }
}

} // namespace

// ---- the source's side (any thread for the storing calls) ----

int CResultView::SourceLink::GetWidth() const
{
    return m_view.GetClientSize().GetWidth();
}

void CResultView::SourceLink::InsertColumn(int position, const std::wstring& caption, int format,
                                           int widthPixels)
{
    // This is not one of the storing calls: it changes the control directly rather than going
    // through the handover.
    m_view.wxListCtrl::InsertColumn(position, caption, ToListFormat(format), widthPixels);
}

void CResultView::SourceLink::SetSmallImages(const std::vector<std::string_view>& pngImages)
{
    // Decoded once: a view attached again keeps the images it has.
    if (!m_view.GetImageList(wxIMAGE_LIST_SMALL))
        m_view.AssignImageList(MakeRowImageList(pngImages), wxIMAGE_LIST_SMALL);
}

void CResultView::SourceLink::SetItemCount(int count)
{
    // Only stored here; the frame's next tick applies it to the list.
    m_handover.SetItemCount(count);
}

void CResultView::SourceLink::RedrawRows(int first, int last)
{
    m_handover.RedrawRows(first, last);
}

void CResultView::SourceLink::RedrawAll()
{
    m_handover.RedrawAll();
}

void CResultView::SourceLink::SetCaption(const std::wstring& caption)
{
    m_handover.SetCaption(caption);
}

// ---- the view (UI thread) ----

CResultView::CResultView(CResultFrame& frame, ResultFrameHandover& handover)
    : wxListCtrl(&frame, 1, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL,
                 wxDefaultValidator, "ResultView"),
      m_frame(frame), m_link(*this, handover)
{
    // The control's own background is the even-row colour, so the empty area below the rows
    // matches row 0.
    SetBackgroundColour(ColourFromColorRef(kEvenRowColour));
    // The stripes go on below the last row to the bottom of the list.
    SetAlternateRowColour(ColourFromColorRef(kOddRowColour));
    ExtendRulesAndAlternateColour(true);
    Bind(wxEVT_LEFT_DOWN, &CResultView::OnLeftDown, this);
    Bind(wxEVT_RIGHT_DOWN, &CResultView::OnRightDown, this);
    Bind(wxEVT_LEFT_DCLICK, &CResultView::OnDoubleClick, this);
}

CResultView::~CResultView()
{
    DetachSource();
}

void CResultView::AttachSource(CZelkVirtualLV* source, CZelkClassBase* object, int index,
                               bool closable)
{
    m_closable = closable;
    if (object && source) {
        // Detaching first makes the old source drop its pointers to this link and record before
        // the new source gets them, so re-attaching the same source and index still leaves exactly
        // one hook.
        DetachSource();
        m_source = source;
        m_object = object;
        // The control and the record are attached before InitVirtualListView, because the init
        // already inserts columns and hands the count and caption through the link.
        source->AttachListCtrl(&m_link, &m_frame, index);
        source->AttachResultRecord(&m_record, index);
        source->InitVirtualListView(index);
        m_index = index;
    }
}

void CResultView::DetachSource()
{
    if (m_source && m_index >= 0) {
        const int index = m_index;
        // Through the record: a source already gone has cut it.
        m_record.CallSource([index](CZelkVirtualLV& source) {
            source.AttachListCtrl(nullptr, nullptr, index);
            source.AttachResultRecord(nullptr, index);
        });
    }
    // Cleared even when nothing was attached, so the record never keeps an earlier source.
    m_record.SetSource(nullptr, nullptr);
    m_source = nullptr;
    m_object = nullptr;
    m_index = -1;
}

wxString CResultView::OnGetItemText(long item, long column) const
{
    if (item < 0)
        return {};
    ListItemRequest request;
    request.row = static_cast<int>(item);
    request.column = static_cast<int>(column);
    request.wantText = true;
    // When the source is gone, the record leaves the request as built, so the cell shows empty
    // text.
    m_record.GetDispInfo(request, &m_link);
    return request.text;
}

int CResultView::OnGetItemColumnImage(long item, long column) const
{
    // Only column 0 carries an image, and only once the source has set the images; -1 means no
    // image.
    if (item < 0 || column != 0 || !GetImageList(wxIMAGE_LIST_SMALL))
        return -1;
    ListItemRequest request;
    request.row = static_cast<int>(item);
    request.wantImage = true;
    m_record.GetDispInfo(request, &m_link);
    return request.image;
}

wxItemAttr* CResultView::OnGetItemAttr(long item) const
{
    COLORREF text = 0;
    if (HasSource() && item >= 0) {
        const int row = static_cast<int>(item);
        const int index = m_index;
        m_record.CallSource(
            [&](CZelkVirtualLV& source) { text = source.GetItemColor(row, index); });
    }
    m_rowAttr.SetTextColour(ColourFromColorRef(text));
    // Stripes by row parity: row 3 gets the odd colour and row 4 the even colour.
    m_rowAttr.SetBackgroundColour(ColourFromColorRef(item % 2 ? kOddRowColour : kEvenRowColour));
    // The same mutable member is reused for every row the control asks about.
    return &m_rowAttr;
}

void CResultView::RedrawChanged(bool all, int firstRow, int lastRow)
{
    std::vector<int> rows;
    if (HasSource()) {
        const int index = m_index;
        m_record.CallSource([&](CZelkVirtualLV& source) {
            if (auto* queue = dynamic_cast<CZelkQueueBase*>(&source))
                all = queue->TakeChangedRows(index, rows) || all;
        });
    }
    if (all) {
        Refresh();
        return;
    }
    // firstRow is -1 when no range was requested since the last tick.
    if (firstRow >= 0)
        RefreshRows(firstRow, lastRow);
    for (const int row : rows)
        RefreshRows(row, row);
}

void CResultView::RefreshRows(long first, long last)
{
    // Clamped to the current count: with 10 rows, a request for rows 5 to 20 becomes 5 to 9; with
    // 0 rows, last is -1 and nothing is refreshed.
    last = std::min(last, static_cast<long>(GetItemCount()) - 1);
    if (first < 0 || first > last)
        return;
    if (first == last)
        RefreshItem(first);
    else
        RefreshItems(first, last);
}

// A click makes this the active list for the list commands; the right
// button opens the list's menu without changing the selection.
void CResultView::OnLeftDown(wxMouseEvent& event)
{
    // Skipped so the control still does its own selection on the press.
    event.Skip();
    if (ResultWindows* host = m_frame.Host(); host && HasSource())
        host->SetActiveListView(this, m_object, m_closable);
}

void CResultView::OnRightDown(wxMouseEvent&)
{
    // The event is not skipped, so the control never sees the press.
    if (ResultWindows* host = m_frame.Host(); host && HasSource())
        host->ShowListContextMenu(this, m_object);
}

void CResultView::OnDoubleClick(wxMouseEvent& event)
{
    // Skipped so the control's default double-click handling still runs.
    event.Skip();
    if (ResultWindows* host = m_frame.Host(); host && HasSource())
        host->OnListDoubleClick(this, m_object);
}
