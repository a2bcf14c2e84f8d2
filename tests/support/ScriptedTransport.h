#pragma once
// Download slots for engine tests, driven by a script instead of a network.
// Per URL the script holds a list of outcomes used one per download (the last
// one repeats): a page whose body lists the links a test parser finds, a
// failure code, a redirect, or a hold that keeps the download running until
// it is aborted or the test releases it. A URL without a script is an empty
// page. Starts can be made to fail a number of times for a URL.
//
// Each slot completes on its own events thread, as real slots do. The script
// records the URLs in the order their downloads started and counts
// completions; tests wait on those counts instead of sleeping.
//
// The script must outlive the core that uses its slots.
#include "engine/CZelkDownloadManager.h"
#include "platform/Types.h"
#include "tests/support/HangGuard.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class ScriptedTransport;

class TransportScript
{
public:
    struct Outcome
    {
        enum class Kind
        {
            kPage,
            kFailure,
            kRedirect,
            kHold
        };
        Kind kind = Kind::kPage;
        std::vector<std::wstring> links; // kPage: the body, one link a line
        HRESULT code = S_OK;             // kFailure
        std::wstring target;             // kRedirect
        std::wstring contentType;        // kFailure: the server's content type
        bool decodeFails = false;        // kPage: reading the text runs out of memory
    };

    static Outcome Page(std::vector<std::wstring> links = {});
    static Outcome Failure(HRESULT code, std::wstring contentType = {});
    static Outcome Redirect(std::wstring target);
    static Outcome Hold();
    // A page whose text cannot be read for want of memory.
    static Outcome UndecodablePage(std::vector<std::wstring> links = {});

    TransportScript() = default;
    TransportScript(const TransportScript&) = delete;
    TransportScript& operator=(const TransportScript&) = delete;

    void Add(const std::wstring& url, std::vector<Outcome> outcomes);
    // The next times starts of url fail.
    void FailStarts(const std::wstring& url, int times);

    // What the manager uses to make its slots.
    CZelkDownloadManager::SlotFactory Factory();

    // URLs in the order their downloads started.
    std::vector<std::wstring> Started() const;
    std::size_t CompletedCount() const;
    // Most downloads running at once.
    int MostAtOnce() const;
    int Running() const;
    // Wait until that many downloads started (completed, have been held);
    // false when limit passed first.
    bool WaitForStarted(std::size_t count, std::chrono::milliseconds limit = kHangGuard) const;
    bool WaitForCompleted(std::size_t count, std::chrono::milliseconds limit = kHangGuard) const;
    bool WaitForHeld(std::size_t count, std::chrono::milliseconds limit = kHangGuard) const;
    // Every held download goes on with its URL's next outcome.
    void ReleaseHeld();

    // For the slots.
    bool TakeStartFailure(const std::wstring& url);
    Outcome NextOutcome(const std::wstring& url);
    void OnStarted(const std::wstring& url);
    void OnHeld(ScriptedTransport* slot);
    void OnCompleting();
    void OnCompleted();
    void OnSlotMade(ScriptedTransport* slot);
    void OnSlotGone(ScriptedTransport* slot);

private:
    template <class Predicate>
    bool WaitUntil(std::chrono::milliseconds limit, Predicate done) const;

    mutable std::mutex m_lock;
    mutable std::condition_variable m_changed;
    std::map<std::wstring, std::vector<Outcome>> m_outcomes;
    std::map<std::wstring, int> m_startFailures;
    std::vector<std::wstring> m_started;
    std::size_t m_completed = 0;
    std::size_t m_heldTotal = 0;
    int m_running = 0;
    int m_mostAtOnce = 0;
    std::set<ScriptedTransport*> m_slots;
    std::set<ScriptedTransport*> m_held;
};
