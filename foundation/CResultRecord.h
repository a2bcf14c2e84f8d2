#pragma once
// The link between one list view and its data source. The view owns the
// record and hands every cell request to GetDispInfo; the source links the
// record to itself when the view attaches it and cuts the link when it goes
// away, so a view never calls into a destroyed source: cells then stay empty.
//
// Threads: GetDispInfo comes on the UI thread; SetSource and the source's
// cutting may come from any thread. The record's lock ("CResultRecord") is
// held only to read or change the link, never while the source fills a cell;
// the call into the source is counted instead, and a source going away waits
// for the calls counted on it (see CZelkVirtualLV for the lock order).
// Either side may go first. Only a data source links a record to itself.
#include <functional>
#include <memory>

class CZelkVirtualLV;
class VirtualListControl;
struct ListItemRequest;

class CResultRecord
{
public:
    // Forwards a cell request to the source; 1 when there is none.
    using Callback = int (*)(CZelkVirtualLV* source, ListItemRequest& request,
                             VirtualListControl* control);

    CResultRecord();
    // Cuts the link.
    ~CResultRecord();
    CResultRecord(const CResultRecord&) = delete;
    CResultRecord& operator=(const CResultRecord&) = delete;

    // Null, null cuts the link.
    void SetSource(CZelkVirtualLV* source, Callback callback);
    // Fills the cell through the source when linked; otherwise leaves it alone.
    void GetDispInfo(ListItemRequest& request, VirtualListControl* control);
    // Runs work on the linked source, counted as a cell request is, so the
    // source cannot go away meanwhile; false (work not run) when not linked.
    // For the view's other questions (row colours) and its detaching.
    bool CallSource(const std::function<void(CZelkVirtualLV&)>& work);

private:
    friend class CZelkVirtualLV;
    struct Link;

    // Ends a counted call on the source when it goes out of scope.
    struct LeaveCall
    {
        void operator()(CZelkVirtualLV* source) const;
    };
    using SourceCall = std::unique_ptr<CZelkVirtualLV, LeaveCall>;

    // The linked source with a call counted on it, and its callback when
    // asked for; null when not linked. No allocation: asked for every cell.
    SourceCall EnterSource(Callback* callback);
    // Cuts link when it still leads to source.
    static void CutIfLinkedTo(Link& link, const CZelkVirtualLV* source);

    // Shared with the source's view slot, so either side may go first.
    std::shared_ptr<Link> m_link;
};
