#pragma once
// Data source of up to ten owner-data list views (view index 0 to 9): the
// link queue and every result store inherit it as their second base. Per view
// it keeps the attached list control and its owner window, the linked
// CResultRecord, a caption, TAB-separated column names and column headers.
// The views ask for cells through their records; the source answers in
// GetItemText, which the derived class implements from its own data.
//
// Threads: views attach, detach, set up columns and draw on the UI thread;
// captions, names and headers may be set from any thread. An index outside
// 0 to 9 is ignored everywhere.
//
// Lock order, the same on every path:
//   csQueue -> (the queue's m_cUnproc) -> csLV -> a record's "CResultRecord"
//   lock -> the call gate (a leaf, never held while anything is taken).
// The view data of this base is guarded by csLV alone; csQueue is the derived
// class's data lock, which this base never takes.
// - Attach and detach: csLV, then the record's lock.
// - Drawing: the record's lock only to read its source and count the call;
//   then, with no lock held, the source finds the view under csLV (released
//   again) and GetItemText takes whatever the derived class needs. A view
//   thus never holds a lock while it waits for one an engine thread holds.
// - Unlinking (destruction): csLV and each record's lock to cut the links;
//   all released, then it waits for the cells being filled to finish.
//
// A derived class calls UnlinkAllRecords first in its destructor, so that no
// cell is being filled from members already gone; it never calls it from
// inside GetItemText nor while holding csQueue or csLV.
#include "foundation/CResultRecord.h"
#include "foundation/CSectionDebug.h"
#include "foundation/ZK_LV_HEADER.h"
#include "platform/Types.h"

#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}
class VirtualListControl;
struct ListItemRequest;

class CZelkVirtualLV
{
public:
    static constexpr int kMaxViews = 10;

    CZelkVirtualLV(const CZelkVirtualLV&) = delete;
    CZelkVirtualLV& operator=(const CZelkVirtualLV&) = delete;

    // Stores the view's control and the window that holds it (the GUI's frame,
    // kept for derived classes and never dereferenced here); nulls detach.
    virtual void AttachListCtrl(VirtualListControl* control, const void* owner, int index);
    // The caption becomes the string-table text of id.
    virtual void LoadViewCaption(unsigned id, int index);
    virtual void SetViewCaption(const std::wstring& text, int index);
    // Fills the requested cell of the view from the source's data.
    virtual void GetItemText(ListItemRequest& request, int index) = 0;
    // Inserts the view's columns in front of those the control has: from the
    // headers (width in percent of the control) when there are any, otherwise
    // from the column names (left-aligned, 12 pixels per character).
    virtual void InitVirtualListView(int index);
    // TAB-separated; empty names between TABs are skipped.
    virtual void SetColumnNames(const std::wstring& names, int index);
    // Links record to this source for the view (null detaches). A record it
    // replaces is cut unless another view of this source still holds it.
    virtual void AttachResultRecord(CResultRecord* record, int index);
    // Text colour of a row; black here.
    virtual COLORREF GetItemColor(int row, int index);

    // True while a list control is attached as the view; any thread.
    bool IsViewAttached(int index) const;

    // The record callback: 1 without a source, else routes the request and 0.
    static int GetDispInfoCallback(CZelkVirtualLV* source, ListItemRequest& request,
                                   VirtualListControl* control);
    // Hands the request to the first view showing that control; a control of
    // no view is ignored.
    void RouteGetDispInfo(ListItemRequest& request, VirtualListControl* control);

    // Rebuilds the view's headers from a "ResultsScheme" node: its "window"
    // attribute, when present, becomes the caption; each "Field" child a
    // header ("name", width "cW", format "cS", exported).
    void LoadHeaderFromXml(const pugi::xml_node& scheme, int index);

protected:
    CZelkVirtualLV();
    virtual ~CZelkVirtualLV();

    // Cuts every linked record and waits for cells being filled to finish.
    void UnlinkAllRecords();

    // For derived classes, under csLV; null or empty for a bad index.
    VirtualListControl* GetListCtrl(int index) const;
    const void* GetOwnerWindow(int index) const;
    std::wstring GetViewCaption(int index) const;
    std::vector<ZK_LV_HEADER>* GetHeaders(int index);

    mutable CSectionDebug csQueue{L"CZelkVirtualLV::csQueue"};
    mutable CSectionDebug csLV{L"CZelkVirtualLV::csLV"};

private:
    friend class CResultRecord;

    struct View
    {
        VirtualListControl* control = nullptr;
        const void* owner = nullptr;
        std::shared_ptr<CResultRecord::Link> record;
        std::wstring columnNames;
        std::wstring caption;
        std::vector<ZK_LV_HEADER> headers;
    };

    static bool IsViewIndex(int index) { return index >= 0 && index < kMaxViews; }
    bool IsLinkedElsewhere(const std::shared_ptr<CResultRecord::Link>& link, int index) const;

    // Counts calls that fill a cell; entered under a record's lock.
    void EnterCall();
    void LeaveCall();

    std::array<View, kMaxViews> m_views;

    std::mutex m_gateLock;
    std::condition_variable m_gateIdle;
    int m_callsInFlight = 0;
};
