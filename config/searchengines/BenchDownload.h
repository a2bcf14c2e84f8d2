#pragma once
// The engine test bench's one download at a time. It runs on the download's
// own thread; the thread's end callback only queues the completion on the
// owner's event queue with a generation number, and a completion whose
// generation is no longer current (cancelled, or a later start) is ignored.
// Cancel clears the callback, which waits for one under way, before the
// download is released, so nothing arrives after it. UI thread; the owner
// window owns this object, so queued completions die with both.
#include "config/searchengines/EngineTestPage.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

class FileDownload;
class wxEvtHandler;

class BenchDownload
{
public:
    using Done = std::function<void(TEST_DOWNLOAD)>;

    explicit BenchDownload(wxEvtHandler& owner) : m_owner(owner) {}
    ~BenchDownload() { Cancel(); }
    BenchDownload(const BenchDownload&) = delete;
    BenchDownload& operator=(const BenchDownload&) = delete;

    // Starts the download of url with the extra headers ("{Name: value}...");
    // done runs later on the UI thread. False, nothing recorded and done never
    // called, when it could not start. Refused while one is recorded.
    bool Start(const std::wstring& url, const std::wstring& headers, Done done);
    bool IsRecorded() const { return m_download != nullptr; }
    // Forgets the recorded download; its completion never runs.
    void Cancel();

private:
    static void OnCallback(void* context, std::uint32_t code, void* data);
    void Complete(unsigned generation);

    wxEvtHandler& m_owner;
    FileDownload* m_download = nullptr;
    std::atomic<unsigned> m_generation{0};
    std::wstring m_url;
    Done m_done;
};
