#include "engine/CLowTransportIMoniker.h"

#include "engine/BANDWIDTH_LIMIT.h"
#include "engine/DOWNLOAD_REQUEST.h"
#include "engine/FileDownload.h"
#include "foundation/Waits.h"

#include <new>

CLowTransportIMoniker* CLowTransportIMoniker::CreateOwned()
{
    return HandToOwnThread(Create<CLowTransportIMoniker>());
}

CLowTransportIMoniker::CLowTransportIMoniker(CreateKey key)
    : CZelkLowTransportBase(L"HTTP_SIMPLE"), CZelkEventsManager(key)
{
}

CLowTransportIMoniker::~CLowTransportIMoniker()
{
    // Normally gone already through ReleaseWith.
    ReleaseDownload();
}

void CLowTransportIMoniker::Reset()
{
    std::scoped_lock lock(m_csST);
    StopBandwidthWait();
    if (m_download)
        m_download->AbortBinding();
}

HRESULT CLowTransportIMoniker::StartDownload(const DOWNLOAD_REQUEST* request)
{
    if (!request || request->url.empty())
        return E_FAIL;
    FileDownload* download;
    {
        std::scoped_lock lock(m_csST);
        // The callback is given once, at construction: SetCallback here, under
        // the slot's lock, would wait for a redirect question that waits for
        // that lock.
        if (!m_download)
            m_download =
                new (std::nothrow) FileDownload(&CLowTransportIMoniker::DownloadCallback, this);
        if (!m_download)
            return E_OUTOFMEMORY;
        download = m_download;
    }
    // An earlier download still ending would report into this one; it keeps
    // its own settings, which its download thread is reading.
    HRESULT hr = download->IsRunning() ? E_FAIL : S_OK;
    if (Succeeded(hr)) {
        {
            std::scoped_lock lock(m_csST);
            m_bandwidthStop = std::stop_source();
        }
        download->SetTimeout(request->timeoutSeconds);
        download->SetKeepZeroBytes(request->keepZeroBytes);
        download->SetSizeLimit(request->sizeLimit);
        download->SetUserAgentFilter(request->userAgentFilter);
        m_redirectBudget = request->redirectBudget;
        m_followSilently = request->followSilently;
        download->SetProxy(request->proxy);
        m_startFailure = S_OK;
        m_expectingEnd = true;
        hr = download->StartLoad(request->url, request->referrer, request->login,
                                 request->password, request->extraHeaders, true);
    }
    if (Failed(hr)) {
        if (!download->IsRunning())
            m_expectingEnd = false;
        m_startFailure = hr;
        NotifyOwner(2);
    }
    return S_OK;
}

HRESULT CLowTransportIMoniker::AbortDownload()
{
    std::scoped_lock lock(m_csST);
    StopBandwidthWait();
    return m_download ? m_download->AbortBinding() : S_OK;
}

HRESULT CLowTransportIMoniker::GetResultCode()
{
    std::scoped_lock lock(m_csST);
    if (Failed(m_startFailure))
        return m_startFailure;
    if (!m_download || !m_download->IsFinished())
        return E_FAIL;
    const HRESULT result = m_download->GetResult();
    return Succeeded(result) ? S_OK : result;
}

std::string CLowTransportIMoniker::GetData()
{
    std::scoped_lock lock(m_csST);
    if (!m_download || Failed(m_startFailure))
        return {};
    return m_download->GetData(true);
}

void CLowTransportIMoniker::GetInfo(int kind, std::wstring& text)
{
    text.clear();
    std::scoped_lock lock(m_csST);
    if (!m_download)
        return;
    if (kind == kInfoResponseHeaders)
        m_download->GetResponseHeaders(text);
    else if (kind == kInfoRequestHeaders)
        m_download->GetHeaderInfo(text);
    else if (kind == kInfoCurrentUrl)
        text = m_download->GetRedirectUrl();
}

void CLowTransportIMoniker::GetUrl(std::wstring& text)
{
    std::scoped_lock lock(m_csST);
    if (m_download)
        text = m_download->GetDisplayUrl();
}

void CLowTransportIMoniker::GetContentType(std::wstring& text)
{
    std::scoped_lock lock(m_csST);
    if (m_download && m_download->IsFinished())
        text = m_download->GetContentType();
}

// Download thread.
void CLowTransportIMoniker::DownloadCallback(void* context, std::uint32_t code, void* data)
{
    auto* self = static_cast<CLowTransportIMoniker*>(context);
    if (!self)
        return;
    switch (code) {
    case FD_CODE_FINISHED:
        // Straight to the slot, which takes it to its own thread: a stop on
        // this object's thread on the way would cost every page a wake-up.
        if (self->m_expectingEnd.exchange(false))
            self->NotifyOwner(Succeeded(self->m_download->GetResult()) ? 0 : 2);
        break;
    case FD_CODE_DATA:
        self->LimitBandwidth(*static_cast<std::uint32_t*>(data));
        break;
    case FD_CODE_REDIRECT:
        self->OnRedirect(static_cast<std::int32_t*>(data));
        break;
    default:
        break;
    }
}

void CLowTransportIMoniker::LimitBandwidth(std::uint32_t bytes)
{
    BANDWIDTH_LIMIT* const limit = GetBandwidthLimit();
    if (!limit)
        return;
    limit->AddBytes(bytes);
    std::stop_token stop;
    {
        std::scoped_lock lock(m_csST);
        stop = m_bandwidthStop.get_token();
    }
    // The download object counts the time after the wait as activity, so
    // a download held back here does not time out.
    limit->WaitForBandwidth(stop);
}

void CLowTransportIMoniker::StopBandwidthWait()
{
    std::scoped_lock lock(m_csST);
    m_bandwidthStop.request_stop();
}

void CLowTransportIMoniker::OnRedirect(std::int32_t* cancel)
{
    if (m_followSilently || m_redirectBudget < 1)
        return;
    if (NotifyOwner(1))
        *cancel = 1;
    --m_redirectBudget;
}

bool CLowTransportIMoniker::OnEvent(std::uint32_t type, std::int32_t /*value*/)
{
    switch (type) {
    case kEventDelete:
        Release();
        break;
    case kEventReleaseStep:
        ReleaseDownload();
        RaiseEvent(kEventDelete, 0);
        break;
    default:
        break;
    }
    return true;
}

void CLowTransportIMoniker::ReleaseWith(platform::Event* done)
{
    Initialize(); // no more news for the slot
    SetEndEvent(done);
    RaiseEvent(kEventReleaseStep, 0);
}

// Has the download object end its transfer and thread, and waits until they
// are gone; its callbacks no longer reach this object.
void CLowTransportIMoniker::ReleaseDownload()
{
    FileDownload* download;
    {
        std::scoped_lock lock(m_csST);
        download = m_download;
    }
    if (!download)
        return;
    // Waits for a callback under way, which may still read m_download; one
    // held by the bandwidth limit is let go first.
    StopBandwidthWait();
    download->SetCallback(nullptr, nullptr);
    {
        std::scoped_lock lock(m_csST);
        m_download = nullptr;
    }
    platform::Event gone(platform::Event::ResetMode::Manual);
    download->SafeRelease(&gone);
    WaitForObjectPumping(gone);
}
