/*
 * Runs one download slot over a low transport. Start checks the item, builds the request and hands
 * it to the low transport. The low transport's notices (0 done, 1 redirect, 2 failed) either
 * answer a redirect at once or become events, so OnEnded runs on the slot's own thread, stores the
 * outcome and calls the owner's completion. m_cLTCS guards the low transport pointer, the results
 * and the texts, and the owner is always called outside it. Release is two events: kEventRelease
 * ends the low transport and waits for it, then kEventDelete releases the slot.
 */
#include "engine/CTransportIMoniker.h"

#include "engine/BANDWIDTH_LIMIT.h"
#include "engine/CLowTransportIMoniker.h"
#include "engine/CZelkDownloadManager.h"
#include "engine/DownloadErrors.h"
#include "engine/DownloadHooks.h"
#include "engine/SlotDocument.h"
#include "engine/SlotRequest.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Waits.h"

CTransportIMoniker* CTransportIMoniker::CreateOwned(const std::wstring& typeName,
                                                    CZelkQueueBase* queue)
{
    // Reset makes the low transport, since m_lowTransport starts null; if none could be made the
    // slot is still returned, and each Start then answers E_FAIL.
    CTransportIMoniker* slot = HandToOwnThread(Create<CTransportIMoniker>(typeName, queue));
    if (slot)
        slot->Reset();
    return slot;
}

CTransportIMoniker::CTransportIMoniker(CreateKey key, const std::wstring& typeName,
                                       CZelkQueueBase* queue)
    : CZelkTransportBase(typeName), CZelkEventsManager(key), m_queue(queue)
{
}

CTransportIMoniker::~CTransportIMoniker()
{
    ReleaseLowTransport();
}

void CTransportIMoniker::Reset()
{
    std::scoped_lock lock(m_cLTCS);
    // Both outcomes are cleared, so a refusal of the last item cannot become the result of the
    // next one.
    m_result = S_OK;
    m_refusal = S_OK;
    m_contentType.clear();
    if (m_lowTransport)
        m_lowTransport->Reset();
    else
        m_lowTransport = CLowTransportIMoniker::CreateOwned();
}

HRESULT CTransportIMoniker::Start(const ZK_JOB* item)
{
    if (!item)
        return E_FAIL;
    std::scoped_lock lock(m_cLTCS);
    if (!m_lowTransport)
        return E_FAIL;
    m_lowTransport->SetOwner(this);
    m_lowTransport->SetBandwidthLimit(&TheBandwidthLimit());
    SetItemId(item->id);
    m_itemUrl = item->url;
    m_downloadUrl = item->url;
    m_refusal = S_OK;
    // A refused item still ends through one kEventFailed, with m_refusal as its result; S_OK tells
    // the manager a completion will come, E_FAIL that none will.
    if (!MayDownload(*item)) {
        m_refusal = E_ACCESSDENIED;
        return RaiseEvent(kEventFailed, 0) ? S_OK : E_FAIL;
    }
    // Proxies are set up but none could be loaded: never go out directly.
    if (item->proxy_index == JOB_PROXY_MISSING) {
        m_refusal = INET_E_RESOURCE_NOT_FOUND;
        return RaiseEvent(kEventFailed, 0) ? S_OK : E_FAIL;
    }
    DOWNLOAD_REQUEST request = MakeDownloadRequest(
        *item, SlotLimits{GetDocumentSizeLimit(), GetTimeout(), GetUserAgentFilter()}, m_queue,
        theProjectSettings);
    // An empty answer from PrepareDownload keeps the item's own address.
    std::wstring prepared = PrepareDownload(m_itemUrl, request);
    if (!prepared.empty())
        m_downloadUrl = std::move(prepared);
    request.url = m_downloadUrl;
    // A start the low transport refuses is still reported through notice 2, so it ends through the
    // same completion path as any other download.
    return m_lowTransport->StartDownload(&request);
}

HRESULT CTransportIMoniker::Abort()
{
    return RaiseEvent(kEventAbort, 0) ? S_OK : E_FAIL;
}

int CTransportIMoniker::OnLowTransportNotify(int code)
{
    // Codes 0 and 2 arrive on the download thread and are only posted here; only the redirect
    // answer is returned to the low transport.
    switch (code) {
    case 0:
        RaiseEvent(kEventDone, 0);
        return 0;
    case 1:
        return OnRedirect();
    case 2:
        RaiseEvent(kEventFailed, 0);
        return 0;
    default:
        return 0;
    }
}

// Download thread: 1 refuses the redirect.
int CTransportIMoniker::OnRedirect()
{
    std::wstring target;
    {
        std::scoped_lock lock(m_cLTCS);
        // Without a low transport, 0 lets the redirect go on unasked.
        if (!m_lowTransport)
            return 0;
        m_lowTransport->GetInfo(CZelkLowTransportBase::kInfoCurrentUrl, target);
    }
    if (target.empty())
        return 1;
    CZelkDownloadManager* const owner = GetOwner();
    // The manager files the target as a new item. For example, if it returns 57, the slot goes on
    // as item 57 and the redirect is followed; 0 refuses it and leaves the item id 0, so the
    // completion files nothing.
    const std::uint32_t next = owner ? owner->OnRedirect(GetItemId(), target) : 0;
    SetItemId(next);
    return next == 0 ? 1 : 0;
}

void CTransportIMoniker::OnEnded(bool failed)
{
    {
        std::scoped_lock lock(m_cLTCS);
        // A refused item never reached the low transport, so its refusal is the result.
        if (Failed(m_refusal))
            m_result = m_refusal;
        else
            m_result = m_lowTransport ? m_lowTransport->GetResultCode() : E_FAIL;
        if (failed) {
            m_contentType.clear();
            if (m_lowTransport)
                m_lowTransport->GetContentType(m_contentType);
        }
    }
    // The owner reads the outcome and resets the slot from here.
    if (CZelkDownloadManager* const owner = GetOwner())
        owner->OnTransportCompleted(*this);
}

HRESULT CTransportIMoniker::GetError(std::wstring& errorText, std::wstring& contentType)
{
    std::scoped_lock lock(m_cLTCS);
    // The stored result is returned as it is; the text is only its formatted form.
    errorText = FormatDownloadError(m_result);
    contentType = m_contentType;
    return m_result;
}

void CTransportIMoniker::GetDocument(std::wstring& text, std::int32_t& codePage)
{
    std::scoped_lock lock(m_cLTCS);
    text.clear();
    codePage = 0;
    if (!m_lowTransport)
        return;
    std::wstring headers, finalUrl;
    m_lowTransport->GetInfo(CZelkLowTransportBase::kInfoResponseHeaders, headers);
    m_lowTransport->GetInfo(CZelkLowTransportBase::kInfoCurrentUrl, finalUrl);
    // The headers, the item address and the address after redirects are passed along so the
    // decoder can choose the text and its code page.
    DecodeSlotDocument(m_lowTransport->GetData(), headers, m_itemUrl, finalUrl, text, codePage);
}

void CTransportIMoniker::GetSlotUrl(std::wstring& text)
{
    std::scoped_lock lock(m_cLTCS);
    if (m_lowTransport)
        m_lowTransport->GetUrl(text);
    if (text.empty())
        text = m_downloadUrl;
}

bool CTransportIMoniker::OnEvent(std::uint32_t type, std::int32_t /*value*/)
{
    switch (type) {
    case kEventDone:
    case kEventFailed:
        OnEnded(type == kEventFailed);
        break;
    case kEventAbort: {
        std::scoped_lock lock(m_cLTCS);
        if (m_lowTransport)
            m_lowTransport->AbortDownload();
        break;
    }
    case kEventRelease:
        ReleaseLowTransport();
        RaiseEvent(kEventDelete, 0);
        break;
    case kEventDelete:
        // Deletion runs as its own event, after the low transport has ended.
        Release(); // on this thread: deleted once this event returns
        break;
    default:
        break;
    }
    return true;
}

void CTransportIMoniker::SafeRelease()
{
    RaiseEvent(kEventRelease, 0);
}

void CTransportIMoniker::ReleaseWith(platform::Event* done)
{
    // The owner is cleared first, so an end that still arrives calls no manager.
    SetOwner(nullptr);
    SetEndEvent(done);
    SafeRelease();
}

// Ends the low transport (its download object and threads) and waits until
// it is gone.
void CTransportIMoniker::ReleaseLowTransport()
{
    CLowTransportIMoniker* lowTransport;
    {
        std::scoped_lock lock(m_cLTCS);
        // The wait happens outside m_cLTCS, because OnRedirect on the download thread takes that
        // lock while the low transport ends.
        lowTransport = std::exchange(m_lowTransport, nullptr);
    }
    if (!lowTransport)
        return;
    platform::Event gone(platform::Event::ResetMode::Manual);
    lowTransport->ReleaseWith(&gone);
    WaitForObjectPumping(gone);
}
