#pragma once
// A download slot over a low transport ("HTTP_SIMPLE"): one of the download
// manager's fifty places. For each queue item it builds the request (the
// item's address and referrer, the proxy of its proxy index, credentials for
// the project's start origin, the slot's limits and user-agent filter, the
// core's bandwidth limiter), has the low transport fetch it, answers the
// redirect questions through the download manager (the download goes on
// under the item it returns), turns the end into an event on this slot's
// thread that calls the owner's completion, and hands the document over as
// text with its code page.
//
// A local file or pseudo-URL that a web page led to is not fetched: the item
// completes as failed with E_ACCESSDENIED.
//
// Lifetime: CreateOwned makes it owned by its own thread; the manager ends it
// with ReleaseWith, after which the slot ends its low transport, deletes
// itself on its thread and then sets the event.
//
// Threads: see CZelkTransportBase; redirect questions come on the download
// thread. m_cLTCS guards the low transport pointer, the result and the texts;
// the owner is called without it.
#include "engine/CZelkEventsManager.h"
#include "engine/CZelkTransportBase.h"
#include "foundation/CSectionDebug.h"

#include <string>

class CLowTransportIMoniker;
class CZelkQueueBase;

class CTransportIMoniker final : public CZelkTransportBase, public CZelkEventsManager
{
public:
    // Events (value 0).
    enum : std::uint32_t
    {
        kEventDone = 1,
        kEventFailed = 2,
        kEventAbort = 3,
        kEventDelete = 4,
        kEventRelease = 5,
    };

    // A new slot owned by its own thread, its low transport made; null when
    // it could not be made. queue answers the proxy texts (may be null).
    static CTransportIMoniker* CreateOwned(const std::wstring& typeName, CZelkQueueBase* queue);

    CTransportIMoniker(CreateKey key, const std::wstring& typeName, CZelkQueueBase* queue);

    // Clears the last outcome; aborts a running download, or makes the low
    // transport at the first call.
    void Reset() override;
    HRESULT Start(const ZK_JOB* item) override;
    HRESULT Abort() override;
    void GetDocument(std::wstring& text, std::int32_t& codePage) override;
    int OnLowTransportNotify(int code) override;
    void SafeRelease() override;
    // The address being downloaded: after a redirect, its target.
    void GetSlotUrl(std::wstring& text) override;
    HRESULT GetError(std::wstring& errorText, std::wstring& contentType) override;
    void ReleaseWith(platform::Event* done) override;

    bool OnEvent(std::uint32_t type, std::int32_t value) override;
    void Release() override { CZelkEventsManager::Release(); }

private:
    ~CTransportIMoniker() override;

    int OnRedirect();
    void OnEnded(bool failed);
    void ReleaseLowTransport();

    CSectionDebug m_cLTCS{L"CTransportIMoniker::m_cLTCS"};
    CLowTransportIMoniker* m_lowTransport = nullptr; // ends itself on ReleaseWith
    CZelkQueueBase* const m_queue;
    HRESULT m_result = S_OK;
    HRESULT m_refusal = S_OK; // the item may not be fetched at all
    std::wstring m_downloadUrl;
    std::wstring m_itemUrl;
    std::wstring m_contentType;
};
