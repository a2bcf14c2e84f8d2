#pragma once
// The list of one result or queue view: an owner-data report list that holds
// no rows. Each visible cell, row image and row colour is asked of the data
// source through the view's CResultRecord when the control draws it; the
// source reaches the view through the VirtualListControl it was attached
// with, whose count, caption and redraw calls land in the frame's handover
// and are applied on the frame's timer.
//
// Threads: the view itself is UI-thread only. Its VirtualListControl may be
// called from any thread with the source's csLV held; it only stores.
//
// Ownership: the frame (its parent) owns the view; the view owns its record;
// neither owns the source. The view detaches itself from the source when it
// goes (DetachSource), and a source that goes first cuts the record, after
// which the view draws empty cells and asks the source nothing.
#include "foundation/CResultRecord.h"
#include "foundation/VirtualListControl.h"
#include "platform/Types.h"

#include <wx/listctrl.h>

#include <string>
#include <string_view>
#include <vector>

class CResultFrame;
class CZelkClassBase;
class CZelkVirtualLV;
class ResultFrameHandover;

class CResultView : public wxListCtrl
{
public:
    // Background of odd and even rows (COLORREF).
    static constexpr COLORREF kOddRowColour = 0xFAFAFA;
    static constexpr COLORREF kEvenRowColour = 0xFFFFFF;

    CResultView(CResultFrame& frame, ResultFrameHandover& handover);
    ~CResultView() override;

    // Shows the source's view index (0 to 9): the control and the record are
    // attached, then the source inserts the columns and hands the count and
    // caption. object is the queue or result store behind source; without it
    // nothing is attached. closable is kept either way.
    void AttachSource(CZelkVirtualLV* source, CZelkClassBase* object, int index, bool closable);
    // Unhooks the view from its source (nothing when the source is gone).
    void DetachSource();

    CZelkVirtualLV* Source() const { return m_source; }
    CZelkClassBase* Object() const { return m_object; }
    int ViewIndex() const { return m_index; }
    bool IsClosable() const { return m_closable; }
    bool HasSource() const { return m_source && m_object; }
    // The control the source knows this view by (its row look-ups take it).
    const VirtualListControl* Control() const { return &m_link; }

    // The frame's tick: redraws what the source asked to be redrawn, and
    // the rows of queue items that changed since the last tick.
    void RedrawChanged(bool all, int firstRow, int lastRow);

protected:
    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemColumnImage(long item, long column) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;

private:
    // The view as the source sees it; any thread for the storing calls.
    class SourceLink : public VirtualListControl
    {
    public:
        SourceLink(CResultView& view, ResultFrameHandover& handover)
            : m_view(view), m_handover(handover)
        {
        }
        int GetWidth() const override;
        void InsertColumn(int position, const std::wstring& caption, int format,
                          int widthPixels) override;
        void SetSmallImages(const std::vector<std::string_view>& pngImages) override;
        void SetItemCount(int count) override;
        void RedrawRows(int first, int last) override;
        void RedrawAll() override;
        void SetCaption(const std::wstring& caption) override;

    private:
        CResultView& m_view;
        ResultFrameHandover& m_handover;
    };

    void OnLeftDown(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnDoubleClick(wxMouseEvent& event);
    void RefreshRows(long first, long last);

    CResultFrame& m_frame;
    // Asked on the control's const drawing paths.
    mutable CResultRecord m_record;
    mutable SourceLink m_link;
    CZelkVirtualLV* m_source = nullptr;
    CZelkClassBase* m_object = nullptr;
    int m_index = -1;
    bool m_closable = false;
    mutable wxItemAttr m_rowAttr; // handed to the control for the row it draws
};
