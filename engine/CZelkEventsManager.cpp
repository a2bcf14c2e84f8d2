#include "engine/CZelkEventsManager.h"

#include "engine/CEventsThread.h"
#include "engine/ZK_EVENT.h"

CZelkEventsManager::CZelkEventsManager(CreateKey /*key*/)
{
    // The queue exists from the start, so a constructor may already raise
    // events; the thread that handles them starts once the object is built.
    try {
        m_pEventsThread = std::make_shared<CEventsThread>(this);
    } catch (const std::bad_alloc&) {
        m_pEventsThread.reset();
    }
}

CZelkEventsManager::~CZelkEventsManager()
{
    const std::shared_ptr<CEventsThread> thread = std::move(m_pEventsThread);
    if (!thread)
        return;
    if (thread->IsCurrentThread())
        thread->OwnerGoneInside();
    else
        thread->StopAndJoin(); // deleted directly, not through Release
}

bool CZelkEventsManager::InitEventsManager()
{
    if (!m_pEventsThread)
        return false;
    if (m_pEventsThread->Start())
        return true;
    m_pEventsThread.reset(); // frees the events raised while building
    return false;
}

bool CZelkEventsManager::GiveToThread()
{
    return m_pEventsThread && m_pEventsThread->TakeOwnership();
}

bool CZelkEventsManager::RaiseEvent(std::uint32_t type, std::int32_t value, platform::Event* done)
{
    if (!m_pEventsThread)
        return false;
    std::unique_ptr<ZK_EVENT> record(new (std::nothrow) ZK_EVENT(type, value, done));
    if (!record)
        return false;
    if (m_pEventsThread->PostEvent(std::move(record), this))
        return true;
    if (record)
        record->doneEvent = nullptr; // refused: the caller learns it from the answer
    return false;
}

void CZelkEventsManager::SetEndEvent(platform::Event* endEvent)
{
    if (m_pEventsThread)
        m_pEventsThread->AddEndEvent(endEvent);
    else if (endEvent)
        endEvent->Set();
}

bool CZelkEventsManager::OnEvent(std::uint32_t /*type*/, std::int32_t /*value*/)
{
    return false;
}

void CZelkEventsManager::Release()
{
    if (m_pEventsThread && m_pEventsThread->IsCurrentThread()) {
        // Deleted by the thread once the running event has returned, so the
        // caller may still touch the object until then.
        m_pEventsThread->EndFromInside(true);
        return;
    }
    if (const std::shared_ptr<CEventsThread> thread = std::move(m_pEventsThread))
        thread->StopAndJoin();
    delete this;
}
