#pragma once
// One of the download manager's fifty download slots, as the manager sees it.
// A slot is made once and reused for every item it is given:
// - the manager resets it, gives it its owner, limits and user-agent filter
//   and starts it with an item copy (Start);
// - the slot downloads on threads of its own, asks the owner about each
//   redirect (CZelkDownloadManager::OnRedirect: the answer is the item the
//   download goes on under, 0 to cancel it), and reports the end on its own
//   events thread (CZelkDownloadManager::OnTransportCompleted);
// - inside that call the owner reads the outcome (GetError, GetDocument) and
//   resets the slot, which makes it free for the next item.
// A failure of the download itself always arrives as a completion; Start
// fails without one only when the slot cannot begin at all (resources).
//
// Ownership: the download manager holds its slots from its construction until
// it calls ReleaseWith; from then on the slot ends itself on its own thread
// and sets the given event once it is gone. Nobody deletes a slot directly.
//
// Threads: Reset, the setters and Start come from the core's thread (filling)
// or from the slot's own thread (inside the owner's completion); Abort from
// the manager's thread; GetError and GetDocument inside the completion;
// GetSlotUrl from any thread; ReleaseWith from the thread that ends the
// manager. The values kept here are atomics.
#include "engine/ZK_JOB.h"
#include "foundation/CZelkClassBase.h"
#include "platform/Types.h"
#include "platform/Waitable.h"

#include <atomic>
#include <cstdint>
#include <string>

class CFilterUserAgent;
class CZelkDownloadManager;

class CZelkTransportBase : public CZelkClassBase
{
public:
    static constexpr std::uint32_t kDefaultTimeoutSeconds = 30;

    // Reset (from the base) ends whatever the slot was doing without a
    // completion and clears the last outcome.

    // Begins downloading item (the slot copies what it needs). A failure
    // means nothing was started and no completion will come.
    virtual HRESULT Start(const ZK_JOB* item) = 0;
    // Asks the running download to end; it completes with a failure. S_OK
    // when the request was passed on, E_FAIL otherwise.
    virtual HRESULT Abort() = 0;
    // The finished document as text and its code page; empty when there is
    // none. Base: none.
    virtual void GetDocument(std::wstring& text, std::int32_t& codePage);
    // The low transport's news: 0 done, 1 a redirect (answer 1 cancels it),
    // 2 failed. Base: nothing, 0.
    virtual int OnLowTransportNotify(int code);
    // One step of the asynchronous release. Base: nothing.
    virtual void SafeRelease();
    // The URL being loaded (for the thread monitor). Base: left untouched.
    virtual void GetSlotUrl(std::wstring& text);
    // The last download's result (0 success), the text the user sees for it
    // and the content type of a failed download.
    virtual HRESULT GetError(std::wstring& errorText, std::wstring& contentType) = 0;
    // Ends the slot: it finishes on its own thread and sets done when gone.
    virtual void ReleaseWith(platform::Event* done) = 0;
    virtual void SetUserAgentFilter(CFilterUserAgent* filter) { m_userAgentFilter = filter; }

    void SetOwner(CZelkDownloadManager* owner) { m_owner = owner; }
    void SetTimeout(std::uint32_t seconds) { m_timeout = seconds; }
    void SetDocumentSizeLimit(std::uint32_t bytes) { m_documentSizeLimit = bytes; }
    // The item being downloaded; 0 for none. A redirect moves it to the item
    // the download goes on under.
    std::uint32_t GetItemId() const { return m_itemId; }

protected:
    explicit CZelkTransportBase(std::wstring typeName) : CZelkClassBase(std::move(typeName)) {}
    ~CZelkTransportBase() override = default;

    void SetItemId(std::uint32_t id) { m_itemId = id; }
    CZelkDownloadManager* GetOwner() const { return m_owner; }
    CFilterUserAgent* GetUserAgentFilter() const { return m_userAgentFilter; }
    std::uint32_t GetTimeout() const { return m_timeout; }
    std::uint32_t GetDocumentSizeLimit() const { return m_documentSizeLimit; }

private:
    std::atomic<std::uint32_t> m_itemId{0};
    std::atomic<std::uint32_t> m_documentSizeLimit{0}; // bytes; 0 = none
    std::atomic<std::uint32_t> m_timeout{kDefaultTimeoutSeconds}; // idle seconds allowed
    std::atomic<CZelkDownloadManager*> m_owner{nullptr};
    std::atomic<CFilterUserAgent*> m_userAgentFilter{nullptr};
};
