// FileDownload, the side that runs on the thread driving a transfer: the
// request, the response, redirects and the end.
#include "engine/FileDownload.h"

#include "engine/CurlMulti.h"
#include "engine/CurlProxy.h"
#include "engine/CurlResultCodes.h"
#include "engine/DownloadErrors.h"
#include "engine/DownloadHooks.h"
#include "engine/DownloadStatusText.h"
#include "engine/DownloadUrls.h"
#include "engine/RedirectLinkPage.h"
#include "foundation/TextCodec.h"
#include "platform/CodePages.h"
#include "platform/Locale.h"
#include "platform/Tick.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

constexpr wchar_t kAcceptLine[] =
    L"Accept: image/gif, image/jpeg, image/pjpeg, image/pjpeg, "
    L"application/x-shockwave-flash, application/xaml+xml, application/vnd.ms-xpsdocument, "
    L"application/x-ms-xbap, application/x-ms-application, */*";

// An endless body must not exhaust memory when no size limit is set.
constexpr std::uint64_t kSizeCeiling = 64ull * 1024 * 1024;
// Redirects followed in a row before the download fails.
constexpr int kMaxRedirects = 20;

bool IsRedirectStatus(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A success with one of these statuses is a failure after all.
HRESULT CodeForStatus(long status)
{
    switch (status) {
    case 400:
        return INET_E_INVALID_REQUEST;
    case 401:
    case 407:
        return INET_E_AUTHENTICATION_REQUIRED;
    case 403:
        return INET_E_SECURITY_PROBLEM;
    default:
        return S_OK;
    }
}

// The lines of "Name: value\r\nName: value\r\n".
void AppendLines(const std::wstring& text, std::vector<std::string>& lines)
{
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(L"\r\n", start), text.size());
        if (end > start)
            lines.push_back(ToUtf8(text.substr(start, end - start)));
        start = end + 2;
    }
}

std::string SchemeOf(const std::string& url)
{
    const std::size_t colon = url.find(':');
    return colon == std::string::npos ? std::string() : url.substr(0, colon);
}

// Slower than this is no download worth a slot (one byte a second keeps a
// connection from ever being silent).
constexpr std::uint64_t kLowSpeedBytesPerSecond = 16;

thread_local std::uint32_t t_heldMs = 0;

// since moved ms later, but not past now.
std::uint32_t Excused(std::uint32_t since, std::uint32_t ms, std::uint32_t now)
{
    return platform::TicksSince(since, now) > ms ? since + ms : now;
}

} // namespace

void FileDownload::Touch()
{
    m_lastActivity = platform::TickCount();
}

// A new request: its speed is measured from now.
void FileDownload::StartSpeedWindow()
{
    m_speedSince = platform::TickCount();
    m_speedBytes = 0;
}

// True when the request's average since the measure began has stayed below
// the low-speed limit for timeMs; an average above it begins a new measure.
bool FileDownload::IsTooSlow(std::uint32_t now, std::uint64_t timeMs)
{
    const std::uint32_t elapsed = platform::TicksSince(m_speedSince, now);
    if (m_speedBytes * 1000 >= kLowSpeedBytesPerSecond * elapsed) {
        m_speedSince = now;
        m_speedBytes = 0;
        return false;
    }
    return elapsed > timeMs;
}

void FileDownload::ExcuseIdleTime(std::uint32_t ms)
{
    // Both written on the driving thread only while a download runs.
    const std::uint32_t now = platform::TickCount();
    m_lastActivity = Excused(m_lastActivity, ms, now);
    m_speedSince = Excused(m_speedSince, ms, now);
}

std::uint32_t FileDownload::TakeHeldTime()
{
    return std::exchange(t_heldMs, 0);
}

std::uint64_t FileDownload::EffectiveSizeLimit() const
{
    return m_sizeLimit ? m_sizeLimit : kSizeCeiling;
}

bool FileDownload::IsBindingOn(const CurlMulti& multi) const
{
    std::scoped_lock lock(m_csFD);
    return m_binding == &multi;
}

HRESULT FileDownload::LoadFromThread(CurlMulti& multi)
{
    bool noUrl;
    {
        std::scoped_lock lock(m_csFD);
        noUrl = m_url.empty();
    }
    if (noUrl) {
        m_result = INET_E_INVALID_URL;
        m_finished = true;
        m_running = false;
        std::scoped_lock lock(m_csFD_Callback);
        if (m_callback)
            m_callback(m_context, FD_CODE_FINISHED, const_cast<wchar_t*>(kDownloadStatusWrongUrl));
        return E_FAIL;
    }
    const HRESULT hr = LoadFromUrl(multi);
    // A transfer that could not begin ends now rather than never.
    if (Failed(hr))
        Finish(hr);
    return hr;
}

HRESULT FileDownload::LoadFromUrl(CurlMulti& multi)
{
    HRESULT hr = EnterBindInfo();
    if (Failed(hr))
        return hr;
    if (!PrepareRequest()) {
        SetState(FD_STATE_REFUSED);
        return E_OUTOFMEMORY;
    }
    hr = StartBinding(multi);
    if (Succeeded(hr)) {
        Touch();
        StartSpeedWindow();
    }
    return hr;
}

HRESULT FileDownload::EnterBindInfo()
{
    std::scoped_lock lock(m_stateLock);
    if (m_state == FD_STATE_IDLE) {
        m_state = FD_STATE_BIND_INFO;
        return S_OK;
    }
    const bool aborted = m_state == FD_STATE_ABORTING;
    m_state = FD_STATE_REFUSED;
    return aborted ? E_ABORT : E_FAIL;
}

HRESULT FileDownload::StartBinding(CurlMulti& multi)
{
    std::scoped_lock lock(m_csFD);
    std::scoped_lock stateLock(m_stateLock);
    const bool aborted = m_state == FD_STATE_ABORTING;
    if (m_state != FD_STATE_BIND_INFO || !multi.Add(m_request.Handle())) {
        m_state = FD_STATE_REFUSED;
        return aborted ? E_ABORT : E_FAIL;
    }
    m_binding = &multi;
    m_state = FD_STATE_BINDING;
    m_timing = true;
    m_document.clear();
    return S_OK;
}

// Builds the request for the current URL: the extra headers, the referrer,
// the accept list and the user agent, in that order.
bool FileDownload::PrepareRequest()
{
    std::wstring url, extraHeaders, referrer, proxy, login, password;
    {
        std::scoped_lock lock(m_csFD);
        url = m_url;
        extraHeaders = m_extraHeaders;
        referrer = m_referrer;
        proxy = m_proxy;
        login = m_login;
        password = m_password;
    }
    EasyRequestOptions options;
    options.url = ToRequestUrl(url);
    std::wstring userAgent = m_userAgent;
    // Headers that name their own user agent suppress ours.
    if (platform::ToLower(extraHeaders).find(L"user-agent") != std::wstring::npos)
        userAgent.clear();
    else if (m_userAgentFilter && !userAgent.empty())
        ChooseUserAgent(m_userAgentFilter, FromUtf8(UrlOrigin(options.url)), userAgent);
    std::wstring sent = extraHeaders;
    if (!referrer.empty())
        // The referring page's address comes from the web: escaped as a
        // request address, a line break in it cannot start a header of its own.
        sent += L"Referer: " + FromUtf8(ToRequestUrl(referrer)) + L"\r\n";
    sent += kAcceptLine;
    sent += L"\r\n";
    if (!userAgent.empty())
        sent += L"User-Agent: " + userAgent + L"\r\n";
    AppendLines(sent, options.headers);
    options.proxy = CurlProxyFor(proxy, SchemeOf(options.url));
    if (m_sendCredentials && !m_credentialOrigin.empty() &&
        UrlOrigin(options.url) == m_credentialOrigin) {
        options.user = ToUtf8(login);
        options.password = ToUtf8(password);
    }
    options.connectTimeoutSeconds = std::max<long>(1, m_timeoutSeconds);
    options.maxBytes = static_cast<curl_off_t>(EffectiveSizeLimit());
    {
        std::scoped_lock lock(m_csFD);
        m_headerInfo = std::move(sent);
    }
    m_headerBlock.Clear();
    m_redirectPending = m_authPending = false;
    return m_request.Prepare(options, *this);
}

void FileDownload::ServeTransfer(CurlMulti& multi)
{
    if (m_abortRequested) {
        EndTransfer(multi);
        return;
    }
    multi.Perform([this, &multi](CURL*, CURLcode code) { OnTransferDone(multi, code); });
}

void FileDownload::EndTransfer(CurlMulti& multi)
{
    if (!IsBindingOn(multi))
        return;
    multi.Remove(m_request.Handle());
    StopBinding(E_ABORT);
}

void FileDownload::OnTransferDone(CurlMulti& multi, CURLcode code)
{
    if (m_abortRequested) {
        StopBinding(E_ABORT);
    } else if (m_authPending) {
        m_sendCredentials = true;
        Restart(multi);
    } else if (m_redirectPending) {
        FollowRedirect(multi);
    } else {
        StopBinding(DownloadCodeFromCurl(code, m_result));
    }
}

void FileDownload::FollowRedirect(CurlMulti& multi)
{
    std::wstring current = GetRedirectUrl();
    const std::string target = ResolveRedirectTarget(ToRequestUrl(current), m_location);
    if (target.empty() || ++m_redirectCount > kMaxRedirects) {
        StopBinding(INET_E_REDIRECT_FAILED);
        return;
    }
    m_result = ZK_S_REDIRECTED;
    if (!IsHttpTarget(target)) {
        m_document = BuildRedirectLinkPage(target);
        m_result = ZK_E_REDIRECT_NOT_DOWNLOADED;
        StopFromCallback(S_OK);
        StopBinding(E_ABORT);
        return;
    }
    Touch();
    const std::wstring next = FromUtf8(target);
    if (next != current) {
        {
            std::scoped_lock lock(m_csFD);
            m_url = next;
        }
        if (AskRedirect()) {
            m_result = INET_E_REDIRECT_FAILED;
            m_redirectRefused = true;
            StopFromCallback(S_OK);
            StopBinding(E_ABORT);
            return;
        }
    }
    m_result = S_OK;
    m_sendCredentials = false; // a new address earns them with its own challenge
    Restart(multi);
}

// True when the owner refuses the redirect.
bool FileDownload::AskRedirect()
{
    std::int32_t cancel = 0;
    std::scoped_lock lock(m_csFD_Callback);
    if (m_callback)
        m_callback(m_context, FD_CODE_REDIRECT, &cancel);
    return cancel != 0;
}

void FileDownload::Restart(CurlMulti& multi)
{
    if (m_abortRequested) {
        StopBinding(E_ABORT);
        return;
    }
    if (!PrepareRequest() || !multi.Add(m_request.Handle())) {
        StopBinding(E_FAIL);
        return;
    }
    Touch();
    StartSpeedWindow();
}

bool FileDownload::OnHeaderLine(std::string_view line)
{
    Touch();
    if (m_abortRequested)
        return false;
    if (m_headerBlock.AddLine(line) != ResponseHeaderBlock::LineKind::Complete ||
        !m_headerBlock.IsFinal())
        return true;
    SetState(FD_STATE_PROGRESS);
    return OnResponse();
}

// The final response's headers: redirect, credentials, content type.
bool FileDownload::OnResponse()
{
    const long status = m_headerBlock.Status();
    if (IsRedirectStatus(status) && !m_headerBlock.Value("Location").empty()) {
        m_location = m_headerBlock.Value("Location");
        m_redirectPending = true;
        return false; // its body is of no use
    }
    if (status == 401 && !m_sendCredentials && !m_credentialOrigin.empty() &&
        m_headerBlock.OffersBasicAuth() &&
        UrlOrigin(ToRequestUrl(GetRedirectUrl())) == m_credentialOrigin) {
        m_authPending = true;
        return false;
    }
    const std::wstring headers = platform::DecodeBytes(platform::kCodePageAnsi, m_headerBlock.Text());
    std::wstring contentType;
    const bool allowed = IsContentTypeAllowed(headers, contentType) || !m_crawlContentFilter;
    {
        std::scoped_lock lock(m_csFD);
        m_contentType = std::move(contentType);
        m_responseHeaders = headers;
    }
    m_document.clear(); // a fresh document per response
    if (!allowed) {
        m_contentRefused = true;
        m_httpStatus = 400;
        return StopFromCallback(S_OK);
    }
    m_httpStatus = status;
    return true;
}

bool FileDownload::OnBodyBytes(std::string_view bytes)
{
    Touch();
    if (m_abortRequested)
        return false;
    if (bytes.empty())
        return true;
    if (m_document.size() + bytes.size() > EffectiveSizeLimit()) {
        m_document.clear();
        m_document.shrink_to_fit();
        return StopFromCallback(ZK_E_TOO_LARGE);
    }
    m_speedBytes += bytes.size();
    const std::size_t start = m_document.size();
    try {
        m_document.append(bytes);
    } catch (const std::bad_alloc&) {
        return StopFromCallback(E_OUTOFMEMORY);
    }
    if (m_zerosToSpaces)
        std::replace(m_document.begin() + static_cast<std::ptrdiff_t>(start), m_document.end(),
                     '\0', ' ');
    std::uint32_t count = static_cast<std::uint32_t>(bytes.size());
    const std::uint32_t before = platform::TickCount();
    {
        std::scoped_lock lock(m_csFD_Callback);
        if (m_callback)
            m_callback(m_context, FD_CODE_DATA, &count);
    }
    // Time spent held back by the bandwidth limit is not idle time, for this
    // download nor for those waiting on the same thread.
    Touch();
    t_heldMs += platform::TicksSince(before, m_lastActivity);
    return !m_abortRequested;
}

// Ends the transfer from one of its own callbacks; reason (when not S_OK)
// becomes the download's result.
bool FileDownload::StopFromCallback(HRESULT reason)
{
    if (reason != S_OK)
        m_result = reason;
    SetState(FD_STATE_ABORTING);
    m_abortRequested = true;
    return false;
}

// The transfer is over (its handle is out of the multi): works out the
// download's result from hr, the status and the reasons of a stop.
void FileDownload::StopBinding(HRESULT hr)
{
    {
        std::scoped_lock lock(m_csFD);
        m_binding = nullptr;
    }
    {
        std::scoped_lock lock(m_stateLock);
        if (m_state == FD_STATE_ABORTING || m_state >= FD_STATE_REFUSED)
            hr = E_ABORT;
        else
            m_state = FD_STATE_STOPPED;
    }
    m_timing = false;
    if (hr == E_ABORT && m_contentRefused)
        hr = ZK_E_MIME_NOT_ALLOWED;
    if (m_result == ZK_E_REDIRECT_NOT_DOWNLOADED) {
        hr = S_OK;
        m_result = S_OK;
    }
    if (m_document.empty() && hr == S_OK)
        hr = INET_E_DATA_NOT_AVAILABLE;
    if (hr == S_OK)
        hr = CodeForStatus(m_httpStatus);
    const HRESULT result = m_result;
    if (result == INET_E_REDIRECT_FAILED && m_redirectRefused) {
        // The owner took the redirect elsewhere: nothing to hand over here.
        m_document.clear();
        m_result = S_OK;
        hr = S_OK;
    } else if (result == INET_E_CONNECTION_TIMEOUT || result == INET_E_CANNOT_LOAD_DATA ||
               result == ZK_E_TOO_LARGE || result == E_OUTOFMEMORY) {
        hr = result;
    }
    Finish(hr);
}

void FileDownload::Finish(HRESULT hr)
{
    const wchar_t* const text = GetDownloadStatusText(hr);
    if (hr != S_OK)
        m_result = hr;
    m_finished = true;
    m_running = false;
    std::scoped_lock lock(m_csFD_Callback);
    if (m_callback) {
        SetState(FD_STATE_NOTIFIED);
        m_callback(m_context, FD_CODE_FINISHED, const_cast<wchar_t*>(text));
    }
}
