#pragma once
// The low transport of one download slot ("HTTP_SIMPLE"): it owns one
// FileDownload, made at the first start and reused for every item, starts it
// with the slot's request, and turns its callbacks into news for the slot:
// the end straight to the slot (NotifyOwner 0 done or 2 failed, on the
// download thread; the slot hands it to its own thread), received bytes into
// the bandwidth limiter (whose wait an abort, a reset or the release ends at
// once), and redirects into questions to the slot (NotifyOwner 1, on the
// download thread) while the request's redirect budget lasts; later
// redirects of the same request are followed without a question.
//
// Each start is reported once: a start the download object refuses (a bad
// URL, or one while the last download is still ending) is reported as failed
// at once, on the starting thread, with no document.
//
// Lifetime: Create makes it owned by its own thread; the slot keeps a plain
// pointer and ends it with ReleaseWith, after which the transport releases
// its download object, deletes itself on its thread and then sets the event.
//
// Threads: StartDownload, Reset and the queries from the slot's threads;
// callbacks on the download thread; the release on this object's thread.
// Locks: the slot's, then m_csST, then the download object's. A callback
// holds the download object's callback lock while it asks the slot, so that
// lock is never taken under the others (the callback is given when the
// download object is made).
#include "engine/CZelkEventsManager.h"
#include "engine/CZelkLowTransportBase.h"
#include "platform/Waitable.h"

#include <atomic>
#include <memory>
#include <stop_token>

class FileDownload;

class CLowTransportIMoniker final : public CZelkLowTransportBase, public CZelkEventsManager
{
public:
    // Events (value 0).
    enum : std::uint32_t
    {
        kEventDelete = 3,
        kEventReleaseStep = 5,
    };

    // A new transport owned by its own thread; null when none could be made.
    static CLowTransportIMoniker* CreateOwned();

    CLowTransportIMoniker(CreateKey key);

    // Aborts the running download, if any.
    void Reset() override;
    HRESULT StartDownload(const DOWNLOAD_REQUEST* request) override;
    HRESULT AbortDownload() override;
    std::string GetData() override;
    void GetInfo(int kind, std::wstring& text) override;
    HRESULT GetResultCode() override;
    void GetUrl(std::wstring& text) override;
    // The content type of the finished download; text untouched before.
    void GetContentType(std::wstring& text);

    // Ends the transport (see Lifetime); done may be null. Do not touch the
    // object afterwards.
    void ReleaseWith(platform::Event* done);

    bool OnEvent(std::uint32_t type, std::int32_t value) override;
    void Release() override { CZelkEventsManager::Release(); }

private:
    ~CLowTransportIMoniker() override;

    static void DownloadCallback(void* context, std::uint32_t code, void* data);
    void OnRedirect(std::int32_t* cancel);
    // Download thread: the chunk's bytes counted, then held while the limit
    // is reached.
    void LimitBandwidth(std::uint32_t bytes);
    // Ends a bandwidth wait of the running download.
    void StopBandwidthWait();
    void ReleaseDownload();

    FileDownload* m_download = nullptr; // one reference; under m_csST
    std::stop_source m_bandwidthStop;   // renewed at each start; under m_csST
    std::atomic<bool> m_followSilently{false};
    std::atomic<std::int32_t> m_redirectBudget{5};
    std::atomic<bool> m_expectingEnd{false}; // a started download has not reported yet
    std::atomic<HRESULT> m_startFailure{S_OK}; // the last start could not begin
};
