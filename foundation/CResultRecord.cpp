/*
 * Keeps the view-to-source link in a Link that the record shares with the source, guarded by its
 * own lock. A cell request locks only to read the link and count a call on the source, then
 * unlocks and calls the source; the counted call ends when the SourceCall handle leaves scope.
 */
#include "foundation/CResultRecord.h"

#include "foundation/CSectionDebug.h"
#include "foundation/CZelkVirtualLV.h"

#include <memory>

struct CResultRecord::Link
{
    CSectionDebug lock{L"CResultRecord"};
    CZelkVirtualLV* source = nullptr;
    Callback callback = nullptr;
};

CResultRecord::CResultRecord() : m_link(std::make_shared<Link>()) {}

CResultRecord::~CResultRecord()
{
    // Clears the link under its lock, so a source still holding the shared Link finds it unlinked.
    SetSource(nullptr, nullptr);
}

void CResultRecord::SetSource(CZelkVirtualLV* source, Callback callback)
{
    std::scoped_lock lock(m_link->lock);
    m_link->source = source;
    m_link->callback = callback;
}

void CResultRecord::CutIfLinkedTo(Link& link, const CZelkVirtualLV* source)
{
    std::scoped_lock lock(link.lock);
    // Only a link still leading to this source is cut; a record linked to another source meanwhile
    // keeps its new link.
    if (link.source == source) {
        link.source = nullptr;
        link.callback = nullptr;
    }
}

void CResultRecord::LeaveCall::operator()(CZelkVirtualLV* source) const
{
    source->LeaveCall();
}

CResultRecord::SourceCall CResultRecord::EnterSource(Callback* callback)
{
    std::scoped_lock lock(m_link->lock);
    if (!m_link->source || !m_link->callback)
        return nullptr;
    if (callback)
        *callback = m_link->callback;
    // Counted while the link is held: a source cutting its links after this
    // point waits for the call to end.
    m_link->source->EnterCall();
    return SourceCall(m_link->source);
}

void CResultRecord::GetDispInfo(ListItemRequest& request, VirtualListControl* control)
{
    Callback callback = nullptr;
    // The callback is read under the same lock as the source, so the pair stays matched even if
    // SetSource runs meanwhile.
    if (const SourceCall source = EnterSource(&callback))
        callback(source.get(), request, control);
}

bool CResultRecord::CallSource(const std::function<void(CZelkVirtualLV&)>& work)
{
    const SourceCall source = EnterSource(nullptr);
    if (!source)
        return false;
    work(*source);
    return true;
}
