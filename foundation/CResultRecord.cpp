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
    if (link.source == source) {
        link.source = nullptr;
        link.callback = nullptr;
    }
}

bool CResultRecord::RunOnSource(const std::function<void(CZelkVirtualLV&)>& work,
                                Callback* callback)
{
    CZelkVirtualLV* source = nullptr;
    {
        std::scoped_lock lock(m_link->lock);
        if (!m_link->source || !m_link->callback)
            return false;
        source = m_link->source;
        if (callback)
            *callback = m_link->callback;
        // Counted while the link is held: a source cutting its links after
        // this point waits for the call to end.
        source->EnterCall();
    }
    const auto leave = [](CZelkVirtualLV* entered) { entered->LeaveCall(); };
    const std::unique_ptr<CZelkVirtualLV, decltype(leave)> guard(source, leave);
    work(*source);
    return true;
}

void CResultRecord::GetDispInfo(ListItemRequest& request, VirtualListControl* control)
{
    Callback callback = nullptr;
    RunOnSource([&](CZelkVirtualLV& source) { callback(&source, request, control); },
                &callback);
}

bool CResultRecord::CallSource(const std::function<void(CZelkVirtualLV&)>& work)
{
    return RunOnSource(work, nullptr);
}
