#pragma once
// Downloads one URL at a time into memory over libcurl; reused for many
// downloads. Users: the low transport of every download slot, the start-up
// update and the search-engine test bench. The protocol of use:
//
//   construct, set the time-out and limits, SetCallback, StartLoad;
//   wait for callback code 0; read the result, size, data and headers;
//   finally SafeRelease (never delete).
//
// Each object is attached to a transfer thread (CDownloadEventsThread),
// shared with other objects, that runs its asynchronous transfers, checks
// its idle time every second, and drops the owner's reference on
// SafeRelease; the object then deletes itself there. A synchronous StartLoad
// runs the transfer on the caller's thread and returns after callback code 0.
//
// Callbacks run on the thread that drives the transfer, under the callback
// lock, never under the object's main lock:
//   code 0  the download ended          data: const wchar_t* status text
//   code 3  body bytes arrived          data: std::uint32_t* count
//   code 4  a redirect to an http(s)    data: std::int32_t* cancel flag, 0 on
//           target (GetRedirectUrl)           entry; non-zero refuses it
//
// Redirects are never followed by libcurl: each one is asked of the owner and
// then fetched as a new request (at most 20 in a row, then 0x800C0014); one
// to a target that is not http(s) ends as success with a one-link page.
// Basic credentials go only to the origin of the URL given to StartLoad, and
// only in answer to its 401 challenge.
//
// Owner-side calls come from one owner thread at a time; the query calls are
// meant for after code 0. AbortBinding, SafeRelease and the reference count
// may be called from any thread.
#include "engine/CurlEasyRequest.h"
#include "engine/ResponseHeaderBlock.h"
#include "foundation/CSectionDebug.h"
#include "platform/Types.h"
#include "platform/Waitable.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

class CDownloadEventsThread;
class CFilterUserAgent;
class CurlMulti;

// Callback codes.
enum : std::uint32_t
{
    FD_CODE_FINISHED = 0,
    FD_CODE_DATA = 3,
    FD_CODE_REDIRECT = 4,
};

// States of a download object.
enum : int
{
    FD_STATE_STARTING = 0,  // inside StartLoad
    FD_STATE_IDLE = 1,
    FD_STATE_BIND_INFO = 2, // the request is being built
    FD_STATE_BINDING = 3,   // the transfer runs
    FD_STATE_PROGRESS = 4,  // the transfer reported something
    FD_STATE_ABORTING = 6,
    FD_STATE_STOPPED = 7,   // the end is known, not yet reported
    FD_STATE_NOTIFIED = 8,  // code 0 was delivered
    FD_STATE_REFUSED = 10,  // the start came in the wrong state
};

class FileDownload final : private TransferSink
{
public:
    using Callback = void (*)(void* context, std::uint32_t code, void* data);

    // Holds one reference (the owner's) and starts the download thread. An
    // owner that calls this object under a lock its callback takes gives the
    // callback here rather than through SetCallback, which would wait for a
    // callback under way.
    FileDownload();
    FileDownload(Callback callback, void* context);
    FileDownload(const FileDownload&) = delete;
    FileDownload& operator=(const FileDownload&) = delete;

    // The user agent a crawl's download of url sends, as filter chooses it
    // for that server (null: the downloads' own agent). Any thread.
    static std::wstring UserAgentFor(std::wstring_view url, CFilterUserAgent* filter);

    void AddRef();
    // Deletes the object when the last reference goes; owners use SafeRelease.
    void Release();

    // Kept across downloads (and across Reset).
    void SetTimeout(std::uint32_t seconds);
    void SetSizeLimit(std::uint64_t bytes); // 0: none (a ceiling of 64 MB still holds)
    void SetKeepZeroBytes(bool keep);       // false turns every zero byte into a space
    // true (the default): the crawl's MIME filter may refuse the response;
    // false for the program's own fetches, which are no part of a crawl.
    void SetCrawlContentFilter(bool apply);
    void SetProxy(std::wstring proxy);      // the user's proxy text; empty: environment
    void SetUserAgentFilter(CFilterUserAgent* filter);
    void SetCallback(Callback callback, void* context);

    // Starts a download of url: http, https, ftp, file, or a pseudo-URL
    // (which must have been translated before). Refused with E_FAIL, the
    // running download untouched, while an earlier one has not ended. Other
    // failures (no URL 0x800C0002, another scheme 0x800C000D, no thread)
    // mark the download finished with that result and call nothing back.
    // extraHeaders are "{Name: value}{Name: value}".
    HRESULT StartLoad(const std::wstring& url, const std::wstring& referrer,
                      const std::wstring& login, const std::wstring& password,
                      const std::wstring& extraHeaders, bool asynchronous);

    // True from a successful start until the end is known.
    bool IsRunning() const { return m_running; }
    // Results of the ended download.
    bool IsFinished() const { return m_finished; }
    HRESULT GetResult() const { return m_result; }
    std::uint64_t GetDataSize() const;
    // The document; with free, the object's copy is given up.
    std::string GetData(bool free);
    // The final response's header block; false (text untouched) without one.
    bool GetResponseHeaders(std::wstring& headers) const;
    // The request headers last sent, when there was a response.
    bool GetHeaderInfo(std::wstring& headers) const;
    // The address being loaded: after a redirect, its target.
    std::wstring GetRedirectUrl() const;
    std::wstring GetDisplayUrl() const { return GetRedirectUrl(); }
    std::wstring GetContentType() const;

    // Stops the running transfer; it ends with code 0 as aborted. S_OK when
    // the download has finished, E_FAIL while it still runs.
    HRESULT AbortBinding();
    // Checked on every tick: true when the transfer has been idle longer than
    // the time-out, or slower than 16 bytes a second on average for a
    // time-out (so a server that trickles cannot hold a slot), or the
    // download (redirects included) has run for ten time-outs. Time its
    // thread spent held in a data callback counts as neither idle nor slow.
    // Also ends, after 5000 ms, an abort that got no answer.
    bool IsTimedOut();
    // Ends the owner's use: aborts, and has the transfer thread drop the
    // owner's reference. released (may be null) is set once the object and
    // its share of the thread are gone (the thread too, when it served no
    // other download).
    void SafeRelease(platform::Event* released);

    int GetState() const;
    void SetState(int state);
    // Back to idle, keeping the settings. Does nothing while a download runs.
    void Reset();

private:
    friend class CDownloadEventsThread;

    ~FileDownload();

    // Owner side.
    HRESULT FailStart(HRESULT hr);
    bool CopyWhenAnswered(const std::wstring& text, std::wstring& out) const;
    bool SetAdditionalHeaders(const std::wstring& text);
    HRESULT LoadSynchronously();

    // Driving thread.
    HRESULT LoadFromThread(CurlMulti& multi);
    HRESULT LoadFromUrl(CurlMulti& multi);
    HRESULT EnterBindInfo();
    HRESULT StartBinding(CurlMulti& multi);
    bool PrepareRequest();
    bool IsBindingOn(const CurlMulti& multi) const;
    void ServeTransfer(CurlMulti& multi);
    void EndTransfer(CurlMulti& multi);
    void AbortWithResult(HRESULT reason);
    void OnTransferDone(CurlMulti& multi, CURLcode code);
    void FollowRedirect(CurlMulti& multi);
    void Restart(CurlMulti& multi);
    bool AskRedirect();
    bool OnHeaderLine(std::string_view line) override;
    bool OnBodyBytes(std::string_view bytes) override;
    bool OnResponse();
    bool StopFromCallback(HRESULT reason);
    void StopBinding(HRESULT hr);
    void Finish(HRESULT hr);
    void EndUnansweredAbort();
    void Touch();
    void StartSpeedWindow();
    bool IsTooSlow(std::uint32_t now, std::uint64_t timeMs);
    // The time another download held the thread: not idle time here.
    void ExcuseIdleTime(std::uint32_t ms);
    // The milliseconds data callbacks held the calling thread since the last
    // call.
    static std::uint32_t TakeHeldTime();
    std::uint64_t EffectiveSizeLimit() const;
    void SelfDestruct();

    mutable CSectionDebug m_csFD{L"FileDownload::m_csFD"};
    CSectionDebug m_csFD_Callback{L"FileDownload::m_csFD_Callback"};
    std::atomic<int> m_refCount{1};

    // Touched by the driving thread during a transfer, by the owner after it.
    CurlEasyRequest m_request;
    ResponseHeaderBlock m_headerBlock;
    std::string m_document;
    std::string m_location;        // of a redirect being handled
    std::string m_credentialOrigin; // where the login may go
    int m_redirectCount = 0;
    bool m_contentRefused = false;
    bool m_redirectPending = false;
    bool m_redirectRefused = false;
    bool m_authPending = false;
    bool m_sendCredentials = false;

    CurlMulti* m_binding = nullptr; // under m_csFD: the multi running the transfer
    std::atomic<bool> m_abortRequested{false};
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_finished{false};
    std::atomic<HRESULT> m_result{S_OK};
    std::atomic<long> m_httpStatus{0};

    Callback m_callback = nullptr; // under m_csFD_Callback
    void* m_context = nullptr;

    // Texts under m_csFD.
    std::wstring m_url;
    std::wstring m_referrer;
    std::wstring m_login;
    std::wstring m_password;
    std::wstring m_extraHeaders;
    std::wstring m_responseHeaders;
    std::wstring m_headerInfo;
    std::wstring m_contentType;
    std::wstring m_proxy;
    std::wstring m_userAgent;

    bool m_zerosToSpaces = false;
    bool m_crawlContentFilter = true;
    std::uint64_t m_sizeLimit = 0;
    std::atomic<std::uint32_t> m_timeoutSeconds{30};
    std::atomic<bool> m_timing{false};
    std::atomic<std::uint32_t> m_lastActivity{0};
    std::atomic<std::uint32_t> m_startTick{0}; // of the download, for its deadline
    // The driving thread's: since when, and how many body bytes, the
    // request's average speed is measured.
    std::uint32_t m_speedSince = 0;
    std::uint64_t m_speedBytes = 0;
    std::atomic<bool> m_graceRunning{false};
    std::atomic<std::uint32_t> m_abortTick{0};

    platform::Event* m_releaseEvent = nullptr;
    mutable std::mutex m_stateLock;
    int m_state = FD_STATE_IDLE;
    CDownloadEventsThread* m_thread = nullptr;
    CFilterUserAgent* m_userAgentFilter = nullptr;
};
