/*
 * The owner-side half of FileDownload: construction, reference counting, settings, starting a
 * download, the result queries, aborts and the per-tick time-out check. StartLoad resets the
 * object and stores the request texts under m_csFD. It then either drives the transfer on the
 * caller's thread through LoadSynchronously or posts the object to the shared download thread.
 * m_csFD guards the texts and m_binding, m_stateLock guards m_state, and m_csFD_Callback is held
 * wherever the callback is invoked here. The object ends when Release takes the count to zero, and
 * SelfDestruct passes the release event on to the thread.
 */
#include "engine/FileDownload.h"

#include "engine/CDownloadEventsThread.h"
#include "engine/CurlMulti.h"
#include "engine/DownloadErrors.h"
#include "engine/DownloadHooks.h"
#include "engine/DownloadStatusText.h"
#include "engine/DownloadUrls.h"
#include "engine/ExtraHeaders.h"
#include "foundation/TextCodec.h"
#include "foundation/UrlHelpers.h"
#include "foundation/Waits.h"
#include "platform/Tick.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr wchar_t kDefaultUserAgent[] =
    L"Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 5.1; Trident/4.0; .NET CLR 1.1.4322; "
    L".NET CLR 2.0.50727; .NET CLR 3.0.04506.30; .NET CLR 3.0.4506.2152; .NET CLR 3.5.30729)";

// How often a synchronous transfer checks its idle time, as the tick does.
constexpr int kTickMs = 1000;
// How long EndUnansweredAbort waits after first seeing an unanswered abort before it reports the
// end itself.
constexpr std::uint32_t kAbortGraceMs = 5000;
// A whole document, redirects included, may take this many time-outs; a
// server that keeps just above the low-speed limit cannot hold a slot longer.
constexpr std::uint64_t kDeadlineTimeouts = 10;

// Only these scheme kinds are fetched; StartLoad fails any other with INET_E_UNKNOWN_PROTOCOL.
bool IsDownloadedScheme(int kind)
{
    return kind == kSchemeFtp || kind == kSchemeHttp || kind == kSchemeHttps || kind == kSchemeFile;
}

// Strips spaces, tabs, CR and LF from both ends; all-blank text gives an empty string.
std::wstring Trim(const std::wstring& text)
{
    const std::size_t first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos)
        return {};
    return text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1);
}

} // namespace

FileDownload::FileDownload() : FileDownload(nullptr, nullptr) {}

FileDownload::FileDownload(Callback callback, void* context)
    : m_callback(callback), m_context(context), m_userAgent(kDefaultUserAgent)
{
    // Idle time is measured from construction rather than from tick zero.
    m_lastActivity = platform::TickCount();
    // m_thread may be null. An asynchronous start then fails with E_FAIL, and SelfDestruct sets
    // the release event itself.
    m_thread = CDownloadEventsThread::Attach();
}

FileDownload::~FileDownload()
{
    // The download thread ends every transfer before the last reference goes.
    if (m_binding)
        m_binding->Remove(m_request.Handle());
}

void FileDownload::AddRef()
{
    m_refCount.fetch_add(1);
}

void FileDownload::Release()
{
    // fetch_sub returns the count before the decrement, so only the call that takes it from 1 to 0
    // destroys the object.
    if (m_refCount.fetch_sub(1) == 1)
        SelfDestruct();
}

void FileDownload::SelfDestruct()
{
    // The thread and the event are copied out before delete this, because no member may be read
    // after it.
    CDownloadEventsThread* const thread = std::exchange(m_thread, nullptr);
    platform::Event* const released = m_releaseEvent;
    delete this;
    // The thread sets the event once this object's share of it is gone.
    if (!thread || !thread->Post(WM_END_THREAD_FD, reinterpret_cast<std::intptr_t>(released)))
        if (released)
            released->Set();
}

void FileDownload::SetTimeout(std::uint32_t seconds)
{
    m_timeoutSeconds = seconds;
}

void FileDownload::SetSizeLimit(std::uint64_t bytes)
{
    m_sizeLimit = bytes;
}

void FileDownload::SetKeepZeroBytes(bool keep)
{
    // Stored inverted: OnBodyBytes replaces zero bytes while m_zerosToSpaces is true.
    m_zerosToSpaces = !keep;
}

void FileDownload::SetCrawlContentFilter(bool apply)
{
    m_crawlContentFilter = apply;
}

void FileDownload::SetProxy(std::wstring proxy)
{
    std::scoped_lock lock(m_csFD);
    m_proxy = std::move(proxy);
}

std::wstring FileDownload::UserAgentFor(std::wstring_view url, CFilterUserAgent* filter)
{
    std::wstring agent = kDefaultUserAgent;
    // The filter is given the origin of the request URL rather than the whole URL, and may replace
    // agent in place.
    ChooseUserAgent(filter, FromUtf8(UrlOrigin(ToRequestUrl(url))), agent);
    return agent;
}

void FileDownload::SetUserAgentFilter(CFilterUserAgent* filter)
{
    m_userAgentFilter = filter;
}

void FileDownload::SetCallback(Callback callback, void* context)
{
    std::scoped_lock lock(m_csFD_Callback);
    m_callback = callback;
    m_context = context;
}

int FileDownload::GetState() const
{
    std::scoped_lock lock(m_stateLock);
    return m_state;
}

void FileDownload::SetState(int state)
{
    std::scoped_lock lock(m_stateLock);
    m_state = state;
}

void FileDownload::Reset()
{
    const int state = GetState();
    // Refuses while the state lies from IDLE up to 5 or a transfer runs. STARTING is 0, below that
    // range, so StartLoad's own Reset passes.
    if ((state >= FD_STATE_IDLE && state <= 5) || m_running)
        return;
    std::scoped_lock lock(m_csFD);
    m_document.clear();
    // Releases the buffer of a large document, not just its contents.
    m_document.shrink_to_fit();
    m_location.clear();
    m_credentialOrigin.clear();
    m_redirectCount = 0;
    m_contentRefused = m_redirectPending = m_redirectRefused = false;
    m_authPending = m_sendCredentials = false;
    m_headerBlock.Clear();
    m_referrer.clear();
    m_url.clear();
    m_login.clear();
    m_password.clear();
    m_extraHeaders.clear();
    m_responseHeaders.clear();
    m_headerInfo.clear();
    m_contentType.clear();
    m_finished = false;
    m_running = false;
    m_result = S_OK;
    m_httpStatus = 0;
    m_abortRequested = false;
    m_timing = false;
    m_graceRunning = false;
    m_lastActivity = platform::TickCount();
    SetState(FD_STATE_IDLE);
}

// Ends a start with no callback; the owner learns the result through IsFinished and GetResult.
HRESULT FileDownload::FailStart(HRESULT hr)
{
    m_result = hr;
    m_finished = true;
    m_running = false;
    return hr;
}

HRESULT FileDownload::StartLoad(const std::wstring& url, const std::wstring& referrer,
                                const std::wstring& login, const std::wstring& password,
                                const std::wstring& extraHeaders, bool asynchronous)
{
    // An earlier transfer still running would report its end into this one.
    if (m_running)
        return E_FAIL;
    // Must come before Reset: the IDLE state would not block Reset, but an in-progress state left
    // by an aborted earlier download would.
    SetState(FD_STATE_STARTING);
    Reset();
    m_timing = false;
    if (url.empty())
        return FailStart(INET_E_INVALID_URL);
    m_httpStatus = 0;
    {
        std::scoped_lock lock(m_csFD);
        m_referrer = referrer;
        m_login = login;
        m_password = password;
    }
    // Text that is not wrapped in braces is ignored, and because Reset cleared the old headers,
    // the request then carries no extra headers.
    SetAdditionalHeaders(extraHeaders);
    if (!IsDownloadedScheme(GetUrlSchemeKind(url)))
        return FailStart(INET_E_UNKNOWN_PROTOCOL);
    {
        std::scoped_lock lock(m_csFD);
        m_url = url;
        // Credentials are tied to the origin of the starting URL. With no login the origin stays
        // empty, and no credentials are ever sent.
        m_credentialOrigin = login.empty() ? std::string() : UrlOrigin(ToRequestUrl(url));
    }
    // Anchors the ten-time-out deadline in IsTimedOut, which spans every redirect.
    m_startTick = platform::TickCount();
    m_running = true;
    if (!asynchronous) {
        const HRESULT hr = LoadSynchronously();
        // A failure that already went through Finish keeps the result Finish set; any other
        // failure is recorded by FailStart.
        return Failed(hr) && !m_finished ? FailStart(hr) : hr;
    }
    // The message carries this object's pointer. If posting fails, the download is left finished
    // with E_FAIL and no callback.
    if (!m_thread || !m_thread->Post(WM_BEGIN_FD, reinterpret_cast<std::intptr_t>(this)))
        return FailStart(E_FAIL);
    return S_OK;
}

bool FileDownload::SetAdditionalHeaders(const std::wstring& text)
{
    const std::wstring trimmed = Trim(text);
    // " {A: 1} " trims to "{A: 1}" and is accepted; "A: 1" is rejected.
    if (trimmed.empty() || trimmed.front() != L'{' || trimmed.back() != L'}')
        return false;
    // A header that could smuggle lines of its own is dropped.
    std::wstring headers = SoundHeaderLines(trimmed);
    std::scoped_lock lock(m_csFD);
    m_extraHeaders = std::move(headers);
    return true;
}

HRESULT FileDownload::LoadSynchronously()
{
    // A private multi handle, so the transfer runs on the calling thread alone.
    CurlMulti multi;
    if (!multi.IsValid())
        return E_OUTOFMEMORY;
    const HRESULT hr = LoadFromUrl(multi);
    if (Failed(hr))
        return hr;
    // Runs until StopBinding clears m_binding. Each round serves the transfer, waits up to a
    // second, then checks the time-out. A time-out sets m_abortRequested, so the next
    // ServeTransfer ends the transfer.
    while (IsBindingOn(multi)) {
        ServeTransfer(multi);
        if (!IsBindingOn(multi))
            break;
        multi.Wait(kTickMs);
        if (IsTimedOut())
            AbortWithResult(INET_E_CONNECTION_TIMEOUT);
    }
    return S_OK;
}

std::uint64_t FileDownload::GetDataSize() const
{
    // Zero until the end is known, even while bytes accumulate.
    return m_finished ? m_document.size() : 0;
}

std::string FileDownload::GetData(bool free)
{
    if (!m_finished || m_document.empty())
        return {};
    if (!free)
        return m_document;
    // The move plus clear leaves the member empty, so a later call returns nothing.
    std::string data = std::move(m_document);
    m_document.clear();
    return data;
}

bool FileDownload::GetResponseHeaders(std::wstring& headers) const
{
    return CopyWhenAnswered(m_responseHeaders, headers);
}

bool FileDownload::GetHeaderInfo(std::wstring& headers) const
{
    return CopyWhenAnswered(m_headerInfo, headers);
}

// Copies text to out when there was a response; out stays untouched otherwise.
bool FileDownload::CopyWhenAnswered(const std::wstring& text, std::wstring& out) const
{
    std::scoped_lock lock(m_csFD);
    // Tests m_responseHeaders rather than text, so header info is given only once a response
    // arrived.
    if (m_responseHeaders.empty())
        return false;
    out = text;
    return true;
}

std::wstring FileDownload::GetRedirectUrl() const
{
    std::scoped_lock lock(m_csFD);
    return m_url;
}

std::wstring FileDownload::GetContentType() const
{
    std::scoped_lock lock(m_csFD);
    return m_contentType;
}

HRESULT FileDownload::AbortBinding()
{
    std::scoped_lock lock(m_csFD);
    m_timing = false;
    HRESULT hr = E_FAIL;
    {
        std::scoped_lock stateLock(m_stateLock);
        // An abort only signals a bound transfer: it is marked, Wakeup interrupts the multi's
        // wait, and the driving thread ends it. Before any binding, the state alone records it,
        // and EnterBindInfo or StartBinding then refuses with E_ABORT.
        if (m_binding && m_state >= FD_STATE_BIND_INFO && m_state <= 5) {
            m_state = FD_STATE_ABORTING;
            m_abortRequested = true;
            m_binding->Wakeup();
            hr = S_OK;
        } else if (!m_binding && m_state < FD_STATE_BINDING) {
            m_state = FD_STATE_ABORTING;
        }
    }
    // A finished download reports S_OK and a running one E_FAIL, even when the abort was
    // signalled. hr shows only when the download is neither finished nor running.
    if (m_finished)
        return S_OK;
    if (m_running)
        return E_FAIL;
    return hr;
}

void FileDownload::AbortWithResult(HRESULT reason)
{
    // The reason is set before the abort so that StopBinding can keep it; for example,
    // INET_E_CONNECTION_TIMEOUT wins over E_ABORT.
    m_result = reason;
    AbortBinding();
}

bool FileDownload::IsTimedOut()
{
    const int state = GetState();
    // Outside the building and running states no transfer is timed; the tick instead advances an
    // unanswered abort.
    if (state < FD_STATE_BIND_INFO || state > 5) {
        EndUnansweredAbort();
        return false;
    }
    if (!m_timing)
        return false;
    // In 64 bits: a time-out of more than 4,294,967 seconds would wrap to a
    // short one in 32; past the tick counter's range it never fires.
    const std::uint64_t idleMs = std::uint64_t{m_timeoutSeconds} * 1000u;
    const auto deadlineMs = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(idleMs * kDeadlineTimeouts, std::uint32_t{0x7FFFFFFF}));
    const std::uint32_t now = platform::TickCount();
    // There are three ways to time out: idle since the last activity, too slow on average, or past
    // the whole deadline since StartLoad.
    return HasTimeElapsed(m_lastActivity,
                          static_cast<std::uint32_t>(std::min<std::uint64_t>(
                              idleMs, std::numeric_limits<std::uint32_t>::max())),
                          now) ||
           IsTooSlow(now, idleMs) || HasTimeElapsed(m_startTick, deadlineMs, now);
}

// An abort that no transfer answers (it came before the transfer began)
// ends the download after a grace period.
void FileDownload::EndUnansweredAbort()
{
    {
        std::scoped_lock lock(m_csFD);
        const int state = GetState();
        // Qualifies only when no transfer will answer the abort: still running, not bound, and
        // aborting or refused.
        if (m_binding || !m_running || (state != FD_STATE_ABORTING && state != FD_STATE_REFUSED))
            return;
        // The first qualifying tick starts the grace period and returns; later ticks measure
        // against it.
        if (!m_graceRunning.exchange(true)) {
            m_abortTick = platform::TickCount();
            return;
        }
        if (!HasTimeElapsed(m_abortTick, kAbortGraceMs))
            return;
    }
    // The end is marked under the callback lock and then reported, as Finish does.
    std::scoped_lock lock(m_csFD_Callback);
    SetState(FD_STATE_NOTIFIED);
    m_result = E_ABORT;
    m_finished = true;
    m_running = false;
    m_graceRunning = false;
    m_document.clear();
    // The status text is the time-out text, even though the result is E_ABORT.
    if (m_callback)
        m_callback(m_context, FD_CODE_FINISHED, const_cast<wchar_t*>(kDownloadStatusTimeout));
}

void FileDownload::SafeRelease(platform::Event* released)
{
    {
        // The event is stored under m_csFD before aborting, so SelfDestruct sees it on whichever
        // thread drops the last reference.
        std::scoped_lock lock(m_csFD);
        m_releaseEvent = released;
        AbortBinding();
    }
    // The transfer and the reference end on the download thread.
    if (!m_thread || !m_thread->Post(WM_RELEASE_FD, reinterpret_cast<std::intptr_t>(this)))
        Release();
}
