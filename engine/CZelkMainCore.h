#pragma once
// The engine core: runs a project. It owns the download manager (fifty
// slots), the parser manager and the core-management object, on whose
// thread it applies settings and reloads the download queue. It holds the
// open project's parsers, document filters and result stores (not owned),
// decides what becomes of an item after its download (retry, wait again or
// fail), hands documents to the parsers, files items after parsing, and
// detects the end of a run. The main window learns of everything through
// EngineNotify.
//
// Threads:
// - Run control (StartProcess, PauseProcess, StopProcess), project setup,
//   CanExit and Exiting: the UI thread. The caller sets the run state around
//   them as the main window's commands do.
// - The ...Async requests and the reload requests: any thread; the work runs
//   on the core's own thread, one event at a time. ReloadDownloadQueue,
//   ApplyProjectSettings and ApplyThreadLimits run there (or in a test).
// - OnDownloadError and OnDownloadCompleted: a slot's thread, from its
//   completion; OnParsingComplete and OnParserLeft: a worker's thread. They
//   touch the queue only through its own locked operations.
// The project's lists are changed only while no run is active, under the
// core lock; each submitted document takes a copy of them under it (so a
// worker never reads a list being cleared). Other readers take no lock.
//
// Lifetime: a test makes its own core and destroys it; the destructor runs
// Exiting, which ends and joins every thread the core owns. The program's
// one core is made by the application in its order of global objects
// (CreateInstance, after the queue) and ended by DestroyInstance at exit.
#include "engine/CZelkDownloadManager.h"
#include "engine/CZelkEventsManager.h"
#include "engine/CZelkParserManager.h"
#include "engine/ZK_JOB.h"
#include "foundation/CSectionDebug.h"
#include "platform/Types.h"
#include "platform/Waitable.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class BANDWIDTH_LIMIT;
class CZelkCoreManagement;
class CZelkFilterBase;
class CZelkParserBase;
class CZelkQueueBase;
class CZelkResultsBase;

class CZelkMainCore
{
public:
    using SlotFactory = CZelkDownloadManager::SlotFactory;

    // The project's parsers and document filters as they were when a
    // document was submitted; the worker parsing it runs these.
    struct ProjectObjects
    {
        std::vector<CZelkParserBase*> parsers;
        std::vector<CZelkFilterBase*> filters;
    };

    // How long stopping or clearing the project waits for the parsing
    // workers to end, and how long the end of the core does.
    static constexpr std::uint32_t kStopWaitMs = 10000;
    static constexpr std::uint32_t kExitWaitMs = 30000;

    // The main window's run commands.
    static constexpr std::uint32_t kCommandRun = 329;
    static constexpr std::uint32_t kCommandPause = 330;
    static constexpr std::uint32_t kCommandStop = 331;

    // Builds the managers and starts their threads; makeSlot makes each of
    // the fifty download slots.
    CZelkMainCore(CZelkQueueBase& queue, const SlotFactory& makeSlot);
    ~CZelkMainCore();
    CZelkMainCore(const CZelkMainCore&) = delete;
    CZelkMainCore& operator=(const CZelkMainCore&) = delete;

    // The program's one core. CreateInstance once, on the UI thread, before
    // anything asks for it; GetInstance is null before and after.
    static CZelkMainCore& CreateInstance(CZelkQueueBase& queue, const SlotFactory& makeSlot);
    static CZelkMainCore* GetInstance();
    static void DestroyInstance();

    // Run control. Start answers false when the run ended at once (a pause
    // with nothing active turned into a stop). Stop aborts the downloads and
    // returns once the parsing workers have ended (at most kStopWaitMs,
    // dispatching the caller's messages meanwhile).
    bool StartProcess();
    bool PauseProcess();
    bool StopProcess();
    // Runs the main window's command (Run, Pause, Stop) when a main window is
    // set; for scripts.
    void DoCommand(std::uint32_t commandId);
    // While held, reloads start no download and never end the run, whatever
    // the run state; downloads and parses under way go on. The main window
    // holds a running project while it saves it, then releases the hold and
    // asks for a reload. Any thread.
    void HoldNewJobs(bool hold) { m_holdNewJobs = hold; }
    bool IsHoldingNewJobs() const { return m_holdNewJobs; }

    // Requests handled on the core's thread. reloadProjectObjects: the
    // caller's decision whether the parsers and document filters reload
    // their settings too (the main window passes true when it starts a run
    // from the stopped state).
    void ApplySettingsAsync(bool reloadProjectObjects);
    void ApplyThreadLimitsAsync();
    void ApplyIgnoreListAsync();
    void ApplyBlockListAsync();
    // Not while stopped.
    void InitiateReloadQueue();
    void InitiateReloadQueueRetry();
    // The download manager's delayed reload, due after 99 ms.
    void RequestDelayedReload();

    // The work of those requests, on the core's thread.
    void ApplyProjectSettings(bool reloadProjectObjects);
    void ApplyThreadLimits();
    // False when refused because another reload runs.
    bool ReloadDownloadQueue();
    // Paused with nothing active: the run stops.
    void CheckProjectStopped();

    // Completions.
    void OnDownloadError(std::uint32_t id, const std::wstring& errorText, HRESULT hr,
                         const std::wstring& contentType);
    void OnDownloadCompleted(std::uint32_t id, std::wstring&& text, std::int32_t codePage,
                             const std::wstring& contentType);
    // Files a parsed item; the worker still counts as active meanwhile.
    bool OnParsingComplete(std::unique_ptr<ZK_JOB> copy);
    // A worker has left the parsers' count: a paused run may stop, and a
    // reload starts what its links brought or ends the run.
    void OnParserLeft();

    // Project setup (UI thread, no run active). Nulls are ignored; the
    // objects stay their registry's. ClearProject first waits (at most
    // kStopWaitMs) for the workers of a stopped run to end, so none of the
    // old project's results reaches the new one.
    void AddParser(CZelkParserBase* parser);
    void AddFilter(CZelkFilterBase* filter);
    void AddResultsContainer(CZelkResultsBase* store);
    void ClearProject();
    ProjectObjects GetProjectObjects() const;
    void CloseResultViews();
    void ResetResultViews();
    // Whether the main window receives the engine's notifications.
    void SetMainWindow(bool present) { m_mainWindow = present; }
    void SetSchemesXml(std::wstring text);
    std::wstring GetSchemesXml() const;

    // Queries.
    bool CanExit() const;
    void GetSlotUrl(int slot, std::wstring& text) const;
    // The engine's bandwidth limiter, for the download slots.
    BANDWIDTH_LIMIT* GetBandwidthLimit() const;
    bool IsReloading() const { return m_reloading.IsSet(); }
    bool IsStopRequested() const { return m_stopRequested; }
    const std::vector<CZelkResultsBase*>& GetResultsList() const { return m_results; }
    const std::vector<CZelkParserBase*>& GetParsers() const { return m_parsers; }
    const std::vector<CZelkFilterBase*>& GetDocumentFilters() const { return m_filters; }
    CZelkQueueBase& GetQueue() const { return m_queue; }
    CZelkDownloadManager* GetDownloadManager() const { return m_downloadManager.get(); }
    CZelkParserManager* GetParserManager() const { return m_parserManager.get(); }
    // Whether a download or a parse is still under way (any thread).
    bool IsWorkActive() const;

    // The end: stops every download and parse, ends the managers and joins
    // their threads. Called once nothing is active (CanExit); the destructor
    // calls it too. False when parsing workers still ran after the exit wait
    // (kExitWaitMs unless SetExitWait changed it): their manager is then
    // left alive for them (never filing into this core) until this core is
    // destroyed, which waits for them; the objects they use (queue, registry,
    // stores) must not be destroyed either: the caller ends the process
    // without static destruction.
    bool Exiting();
    // The bound of the exit wait, in milliseconds; before Exiting.
    void SetExitWait(std::uint32_t ms) { m_exitWaitMs = ms; }

private:
    // A failed download's copy: waits again (false) or fails (true).
    bool FileFailedDownload(ZK_JOB& item, HRESULT hr) const;
    // Hands the document to the parsers, waiting while they are all busy;
    // false when the item should go back to waiting.
    bool SubmitForParsing(std::uint32_t id, std::wstring&& text, std::int32_t codePage,
                          const std::wstring& contentType);
    void OnRunEnded();
    // The results limit was reached during the run: stops it as the Stop
    // command does and asks for the popup. The core's thread.
    void StopAtResultsLimit();
    void ShowRunStatePopup(std::uint32_t textId, const wchar_t* fallbackText);
    bool RaiseCoreEvent(std::uint32_t type, std::int32_t value = 0);

    CZelkQueueBase& m_queue;
    mutable CSectionDebug m_cs{L"CZelkMainCore::CS"};
    std::vector<CZelkParserBase*> m_parsers;
    std::vector<CZelkFilterBase*> m_filters;
    std::vector<CZelkResultsBase*> m_results;
    std::wstring m_schemesXml; // under m_cs

    std::atomic<bool> m_mainWindow{false};
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_holdNewJobs{false};
    std::atomic<bool> m_exiting{false}; // events and reloads do nothing any more
    bool m_endedCleanly = true;         // set by the first Exiting
    std::mutex m_pauseCheck; // CheckProjectStopped's test and change
    std::atomic<int> m_reloadCounter{0};
    // A reload event waits in the core's queue with no other event behind it:
    // it serves every reload asked for until it is taken. Every finished
    // download and parse asks for one; one event each would wake the core's
    // thread for nothing.
    std::atomic<bool> m_reloadQueued{false};
    platform::Event m_reloading{platform::Event::ResetMode::Manual};

    CZelkEventsManager::EventsPtr<CZelkDownloadManager> m_downloadManager;
    CZelkEventsManager::EventsPtr<CZelkParserManager> m_parserManager;
    // The parser manager whose workers outlived the exit wait.
    CZelkEventsManager::EventsPtr<CZelkParserManager> m_outlivedParsers;
    std::atomic<std::uint32_t> m_exitWaitMs{kExitWaitMs};
    CZelkEventsManager::EventsPtr<CZelkCoreManagement> m_management;

    friend class CZelkCoreManagement;
};
