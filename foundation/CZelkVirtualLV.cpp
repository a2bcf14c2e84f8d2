/*
 * Keeps the ten view slots of the list-view data source, each set under csLV by the attach and set
 * calls. InitVirtualListView turns a slot's headers or column names into control columns.
 * AttachResultRecord hands the record GetDispInfoCallback, so a cell request reaches
 * RouteGetDispInfo, which finds the view by its control under csLV and then calls the derived
 * GetItemText with csLV released. EnterCall and LeaveCall count the fills in progress, and
 * UnlinkAllRecords cuts every link and then waits for that count to reach zero.
 */
#include "foundation/CZelkVirtualLV.h"

#include "foundation/ListItemRequest.h"
#include "foundation/StringResources.h"
#include "foundation/TextCodec.h"
#include "foundation/VirtualListControl.h"

#include <climits>
#include <new>
#include <utility>
#include <pugixml.hpp>

namespace {

// Saturates to the int range: 3000000000 becomes INT_MAX.
int ClampToInt(long long value)
{
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// width * percent / 100, multiplied first and rounded half away from zero.
int ScaleWidth(int width, int percent)
{
    const long long product = static_cast<long long>(width) * percent;
    // Rounds half away from zero, where plain integer division would truncate: width 333 at 15
    // percent gives 4995, and (4995 + 50) / 100 = 50; a product of -4950 gives -50.
    const long long scaled = product >= 0 ? (product + 50) / 100 : -((-product + 50) / 100);
    return ClampToInt(scaled);
}

// Empty pieces are dropped: "A\t\tB\t" gives {"A", "B"}. The loop's <= lets a piece after the last
// TAB be read, and start = size + 1 ends it.
std::vector<std::wstring> SplitColumnNames(const std::wstring& names)
{
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    while (start <= names.size()) {
        std::size_t end = names.find(L'\t', start);
        if (end == std::wstring::npos)
            end = names.size();
        if (end > start)
            parts.push_back(names.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

} // namespace

CZelkVirtualLV::CZelkVirtualLV() = default;

CZelkVirtualLV::~CZelkVirtualLV()
{
    // A second call finds every record already reset and only waits until no fill is in progress.
    UnlinkAllRecords();
}

void CZelkVirtualLV::AttachListCtrl(VirtualListControl* control, const void* owner, int index)
{
    if (!IsViewIndex(index))
        return;
    std::scoped_lock lock(csLV);
    m_views[index].control = control;
    m_views[index].owner = owner;
}

void CZelkVirtualLV::LoadViewCaption(unsigned id, int index)
{
    SetViewCaption(LoadStringResource(id), index);
}

void CZelkVirtualLV::SetViewCaption(const std::wstring& text, int index)
{
    if (!IsViewIndex(index))
        return;
    std::scoped_lock lock(csLV);
    m_views[index].caption = text;
}

void CZelkVirtualLV::InitVirtualListView(int index)
{
    if (!IsViewIndex(index))
        return;
    std::scoped_lock lock(csLV);
    const View& view = m_views[index];
    // There is nothing to insert without a control, or without headers or names.
    if (!view.control || (view.headers.empty() && view.columnNames.empty()))
        return;
    int position = 0;
    // Headers win when both headers and names are set.
    if (!view.headers.empty()) {
        // Read once; a control 800 wide gives a header of width 25 a column of 200 pixels.
        const int width = view.control->GetWidth();
        for (const ZK_LV_HEADER& header : view.headers)
            view.control->InsertColumn(position++, header.displayName, header.format,
                                       ScaleWidth(width, header.width));
        return;
    }
    // "Name" gives 48 pixels; the 64-bit product and the clamp keep a very long name from
    // overflowing.
    for (const std::wstring& name : SplitColumnNames(view.columnNames))
        view.control->InsertColumn(position++, name, VirtualListControl::kColumnLeft,
                                   ClampToInt(12LL * static_cast<long long>(name.size())));
}

void CZelkVirtualLV::SetColumnNames(const std::wstring& names, int index)
{
    if (!IsViewIndex(index))
        return;
    std::scoped_lock lock(csLV);
    m_views[index].columnNames = names;
}

// Callers hold csLV; records are compared by their shared link.
bool CZelkVirtualLV::IsLinkedElsewhere(const std::shared_ptr<CResultRecord::Link>& link,
                                       int index) const
{
    for (int i = 0; i < kMaxViews; ++i)
        if (i != index && m_views[i].record == link)
            return true;
    return false;
}

void CZelkVirtualLV::AttachResultRecord(CResultRecord* record, int index)
{
    if (!IsViewIndex(index))
        return;
    std::scoped_lock lock(csLV);
    std::shared_ptr<CResultRecord::Link> link;
    if (record) {
        // From here the record's cell requests come to GetDispInfoCallback with this as source.
        record->SetSource(this, &CZelkVirtualLV::GetDispInfoCallback);
        link = record->m_link;
    }
    // A record attached again to the same view returns its own link, so it is not cut.
    std::shared_ptr<CResultRecord::Link> old = std::exchange(m_views[index].record, link);
    // A replaced record would otherwise keep pointing here after we are gone.
    if (old && old != link && !IsLinkedElsewhere(old, index))
        CResultRecord::CutIfLinkedTo(*old, this);
}

COLORREF CZelkVirtualLV::GetItemColor(int /*row*/, int /*index*/)
{
    return 0;
}

int CZelkVirtualLV::GetDispInfoCallback(CZelkVirtualLV* source, ListItemRequest& request,
                                        VirtualListControl* control)
{
    if (!source)
        return 1;
    source->RouteGetDispInfo(request, control);
    return 0;
}

void CZelkVirtualLV::RouteGetDispInfo(ListItemRequest& request, VirtualListControl* control)
{
    if (!control)
        return;
    int index = -1;
    {
        std::scoped_lock lock(csLV);
        // When one control is attached to two views, the lower index answers.
        for (int i = 0; i < kMaxViews && index < 0; ++i)
            if (m_views[i].control == control)
                index = i;
    }
    // csLV is already released, so GetItemText may take the derived class's locks in the
    // documented order.
    if (index >= 0)
        GetItemText(request, index);
}

void CZelkVirtualLV::LoadHeaderFromXml(const pugi::xml_node& scheme, int index)
{
    if (!IsViewIndex(index))
        return;
    std::scoped_lock lock(csLV);
    View& view = m_views[index];
    // A scheme without Field children leaves the view with no headers; without "window" the
    // caption is kept.
    view.headers.clear();
    if (pugi::xml_attribute window = scheme.attribute("window"))
        view.caption = FromUtf8(window.value());
    try {
        for (pugi::xml_node field : scheme.children("Field")) {
            ZK_LV_HEADER header;
            header.displayName = FromUtf8(field.attribute("name").value());
            header.keyName = ZK_LV_HEADER::MakeKeyName(header.displayName);
            // A missing or non-numeric attribute reads as 0.
            header.width = field.attribute("cW").as_int(0);
            header.format = field.attribute("cS").as_int(0);
            header.exportFlag = 1;
            view.headers.push_back(std::move(header));
        }
    } catch (const std::bad_alloc&) {
        // The headers read so far stay.
    }
    // This also runs on a partial list left by an allocation failure.
    ZK_LV_HEADER::MakeKeyNamesUnique(view.headers);
}

void CZelkVirtualLV::UnlinkAllRecords()
{
    {
        // csLV is released before the wait, because a fill that is already counted still takes
        // csLV in RouteGetDispInfo and would never finish.
        std::scoped_lock lock(csLV);
        for (View& view : m_views) {
            if (view.record)
                CResultRecord::CutIfLinkedTo(*view.record, this);
            view.record.reset();
        }
    }
    std::unique_lock gate(m_gateLock);
    // Returns at once when the count is already zero and ignores spurious wake-ups.
    m_gateIdle.wait(gate, [this] { return m_callsInFlight == 0; });
}

VirtualListControl* CZelkVirtualLV::GetListCtrl(int index) const
{
    return IsViewIndex(index) ? m_views[index].control : nullptr;
}

bool CZelkVirtualLV::IsViewAttached(int index) const
{
    // Takes csLV itself because any thread may call it, unlike the unlocked GetListCtrl.
    std::scoped_lock lock(csLV);
    return GetListCtrl(index) != nullptr;
}

const void* CZelkVirtualLV::GetOwnerWindow(int index) const
{
    return IsViewIndex(index) ? m_views[index].owner : nullptr;
}

std::wstring CZelkVirtualLV::GetViewCaption(int index) const
{
    if (!IsViewIndex(index))
        return {};
    std::scoped_lock lock(csLV);
    return m_views[index].caption;
}

std::vector<ZK_LV_HEADER>* CZelkVirtualLV::GetHeaders(int index)
{
    // The pointer stays valid as long as the object, but its contents are guarded by csLV.
    return IsViewIndex(index) ? &m_views[index].headers : nullptr;
}

void CZelkVirtualLV::EnterCall()
{
    std::scoped_lock gate(m_gateLock);
    ++m_callsInFlight;
}

void CZelkVirtualLV::LeaveCall()
{
    std::scoped_lock gate(m_gateLock);
    // Every EnterCall needs its LeaveCall, or UnlinkAllRecords waits forever.
    if (--m_callsInFlight == 0)
        m_gateIdle.notify_all();
}
