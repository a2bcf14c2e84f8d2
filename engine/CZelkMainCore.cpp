#include "engine/CZelkMainCore.h"

#include "engine/BANDWIDTH_LIMIT.h"
#include "engine/CDebugMonitor.h"
#include "engine/CZelkCoreManagement.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "engine/EngineNotify.h"
#include "engine/ParsingThreadLimit.h"
#include "engine/PendingCoreCalls.h"
#include "filters/CZelkFilterBase.h"
#include "foundation/GlobalSettings.h"
#include "processing/CZelkParserBase.h"
#include "processing/CZelkResultsBase.h"
#include "processing/JScriptFilterSettings.h"
#include "processing/ParserQueue.h"
#include "foundation/Waits.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <utility>

namespace {

constexpr int kPhaseDownload = 1;
constexpr int kPhaseParse = 2;
constexpr int kMaxSlots = CZelkDownloadManager::kSlotCount;
constexpr std::uint32_t kDelayedReloadMs = 100;

// The run-state popup: title and texts with their string-table ids.
constexpr std::uint32_t kPopupMs = 5000;
constexpr std::uint32_t kTitleProjectStatus = 524;
constexpr wchar_t kTitleProjectStatusText[] = L"Project status";
constexpr std::uint32_t kTextPausedEnded = 523;
constexpr wchar_t kTextPausedEndedText[] =
    L"No more active download/parsing processes in queue.\r\nStopped.";
constexpr std::uint32_t kTextFinished = 525;
constexpr wchar_t kTextFinishedText[] =
    L"No more active jobs in queue.\r\nProject was been finished.";
constexpr std::uint32_t kTextLimitEnded = 526;
constexpr wchar_t kTextLimitEndedText[] = L"Project was been stopped due to active jobs limitation";
constexpr std::uint32_t kTextResultsLimit = 472;
constexpr wchar_t kTextResultsLimitText[] = L"Project was been stopped due result limitation";

// The result flag that no operation sets but the end of a run clears.
constexpr std::uint32_t kResultFlagUnused = 1;

// Captions of the queue's four views.
constexpr unsigned kQueueCaptions[] = {138, 139, 140, 141};
constexpr wchar_t kQueueTitleText[] = L"interface_queue.htm";

std::atomic<CZelkMainCore*> g_instance{nullptr};

bool IsRetriedCode(HRESULT hr)
{
    switch (static_cast<std::uint32_t>(hr)) {
    case 0x800C0004u: // cannot connect
    case 0x800C0006u: // object not found
    case 0x800C0007u: // no data
    case 0x800C0008u: // download failure
    case 0x800C000Bu: // time-out
    case 0x800C000Fu: // cannot load data
    case 0x800C0014u: // redirect failed
    case 0x80004004u: // aborted
    case 0x80004005u: // unspecified failure
        return true;
    default:
        return false;
    }
}

std::uint32_t ProcessStatus()
{
    return theZelkStatus.GetProcessStatus();
}

} // namespace

CZelkMainCore::CZelkMainCore(CZelkQueueBase& queue, const SlotFactory& makeSlot) : m_queue(queue)
{
    m_downloadManager =
        CZelkEventsManager::Create<CZelkDownloadManager>(*this, queue, makeSlot);
    m_parserManager = CZelkEventsManager::Create<CZelkParserManager>(*this, queue);
    m_management = CZelkEventsManager::Create<CZelkCoreManagement>(*this);
    SetParserQueue(&queue); // found links go to this core's queue
}

CZelkMainCore::~CZelkMainCore()
{
    Exiting();
}

CZelkMainCore& CZelkMainCore::CreateInstance(CZelkQueueBase& queue, const SlotFactory& makeSlot)
{
    if (CZelkMainCore* existing = g_instance.load())
        return *existing;
    auto* core = new CZelkMainCore(queue, makeSlot);
    g_instance = core;
    return *core;
}

CZelkMainCore* CZelkMainCore::GetInstance()
{
    return g_instance.load();
}

void CZelkMainCore::DestroyInstance()
{
    delete g_instance.exchange(nullptr);
}

// ---- Run control -----------------------------------------------------------

bool CZelkMainCore::StartProcess()
{
    m_stopRequested = false;
    // A limit reached in a run that was stopped since is not this run's.
    TheDebugMonitor().TakeResultsLimitReached();
    ReloadContentTypeFilter();
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_RUNNING);
    if (theProjectSettings.GetBool(L"UseUrl") &&
        theProjectSettings.GetBool(L"AuthorizationRequired") &&
        theProjectSettings.GetBool(L"AuthWebForm") &&
        !theTransientSettings.GetBool(L"IsWebAuthorized")) {
        // The login window starts the run again once the user is in.
        EngineNotify::OpenWebLogin();
        return true;
    }
    if (!m_downloadManager)
        return true;
    CheckProjectStopped();
    if (ProcessStatus() != CZelkStatus::PS_RUNNING)
        return false;
    m_downloadManager->RaiseEvent(CZelkDownloadManager::kEventReload, 0);
    return true;
}

bool CZelkMainCore::PauseProcess()
{
    theTransientSettings.SetBool(L"IsWebAuthorized", false);
    return true;
}

bool CZelkMainCore::StopProcess()
{
    m_stopRequested = true;
    theTransientSettings.SetBool(L"IsWebAuthorized", false);
    if (m_downloadManager && m_downloadManager->GetActiveCount() > 0)
        m_downloadManager->RaiseEvent(CZelkDownloadManager::kEventAbortAll, 0);
    if (m_parserManager && m_parserManager->GetActiveCount() > 0) {
        m_parserManager->RequestStopAll();
        m_parserManager->WaitForWorkersGone(kStopWaitMs);
    }
    return true;
}

void CZelkMainCore::DoCommand(std::uint32_t commandId)
{
    if (m_mainWindow)
        EngineNotify::RunCommand(commandId);
}

// ---- Requests --------------------------------------------------------------

bool CZelkMainCore::RaiseCoreEvent(std::uint32_t type, std::int32_t value)
{
    const bool raised = m_management && m_management->RaiseEvent(type, value);
    // A reload asked for from now on runs after this event.
    if (type != CZelkCoreManagement::kEventReload)
        m_reloadQueued = false;
    return raised;
}

void CZelkMainCore::ApplySettingsAsync(bool reloadProjectObjects)
{
    RaiseCoreEvent(CZelkCoreManagement::kEventApplySettings, reloadProjectObjects ? 1 : 0);
}

void CZelkMainCore::ApplyThreadLimitsAsync()
{
    RaiseCoreEvent(CZelkCoreManagement::kEventThreadLimits);
}

void CZelkMainCore::ApplyIgnoreListAsync()
{
    RaiseCoreEvent(CZelkCoreManagement::kEventIgnoreList);
}

void CZelkMainCore::ApplyBlockListAsync()
{
    RaiseCoreEvent(CZelkCoreManagement::kEventBlockList);
}

void CZelkMainCore::InitiateReloadQueue()
{
    if (ProcessStatus() == CZelkStatus::PS_STOPPED || m_reloadQueued.exchange(true))
        return;
    if (!RaiseCoreEvent(CZelkCoreManagement::kEventReload))
        m_reloadQueued = false;
}

void CZelkMainCore::InitiateReloadQueueRetry()
{
    if (ProcessStatus() != CZelkStatus::PS_STOPPED)
        RaiseCoreEvent(CZelkCoreManagement::kEventReloadRetry);
}

void CZelkMainCore::RequestDelayedReload()
{
    if (m_downloadManager)
        m_downloadManager->InitDelayedReload(kDelayedReloadMs);
}

// ---- Settings --------------------------------------------------------------

void CZelkMainCore::ApplyThreadLimits()
{
    int slots = theAppSettings.GetNumber(L"MaxThreads");
    if (slots < 1 || slots > kMaxSlots) {
        slots = 1;
        theAppSettings.SetNumber(L"MaxThreads", slots);
        EngineNotify::SaveAppSettings();
    }
    if (m_downloadManager)
        m_downloadManager->SetThreadLimit(slots);

    if (m_parserManager)
        m_parserManager->SetThreadLimit(ParsingThreadLimit(slots));
}

void CZelkMainCore::ApplyProjectSettings(bool reloadProjectObjects)
{
    ApplyThreadLimits();
    m_queue.ReloadFilters();
    if (m_parserManager)
        m_parserManager->LoadSettings();
    if (m_downloadManager) {
        m_downloadManager->SetTimeout(
            static_cast<std::uint32_t>(std::max(0, theAppSettings.GetNumber(L"DLTimeout"))));
        std::uint64_t sizeLimit = 0;
        if (theAppSettings.GetBool(L"UseDocumentSizeLimit"))
            sizeLimit = std::uint64_t(std::max(0, theAppSettings.GetNumber(L"MaxScanDocumentSize"))) *
                        1024u;
        m_downloadManager->SetDocumentSizeLimit(static_cast<std::uint32_t>(
            std::min<std::uint64_t>(sizeLimit, std::numeric_limits<std::uint32_t>::max())));
        m_downloadManager->SetProcessedLimit(theProjectSettings.GetNumber(L"ProcessedLimit"));
        m_downloadManager->ReloadUserAgents();
    }
    if (reloadProjectObjects) {
        // A worker of a stopped run may outlive the stop's wait on a huge
        // page, still reading the parsers' steps and filters. No new worker
        // starts meanwhile: the run's first reload is queued behind this.
        if (m_parserManager)
            m_parserManager->WaitUntilNoWorkerAlive();
        for (CZelkParserBase* parser : m_parsers) {
            parser->ResetFilters();
            parser->ApplyVariables();
        }
        for (CZelkFilterBase* filter : m_filters)
            filter->LoadSettings();
    }
    AssignJScriptFilters(m_results, !theProjectSettings.GetBool(L"UseJScriptFilter"));
    // The limiter and the monitor are the engine's: a run without a window
    // keeps to the schedule too.
    TheBandwidthLimit().LoadSchedule();
    TheDebugMonitor().ResetThreadMonitor();
    if (m_mainWindow)
        EngineNotify::ReflectStatus();
}

// ---- Reloads and the end of a run ------------------------------------------

bool CZelkMainCore::ReloadDownloadQueue()
{
    if (!m_downloadManager || m_exiting)
        return true;
    CheckProjectStopped();
    if (TheDebugMonitor().TakeResultsLimitReached())
        StopAtResultsLimit();
    if (ProcessStatus() != CZelkStatus::PS_RUNNING || m_holdNewJobs)
        return true;
    if (++m_reloadCounter > 1) {
        --m_reloadCounter;
        return false;
    }
    m_reloading.Set();
    switch (m_downloadManager->FillSlots()) {
    case CZelkDownloadManager::kFillNoFreeSlot:
    case CZelkDownloadManager::kFillWaiting:
    case CZelkDownloadManager::kFillRunning:
        RequestDelayedReload();
        break;
    case CZelkDownloadManager::kFillNothingLeft:
        // Workers still parsing may add links: each one's end asks for a
        // reload, and the delayed one covers a worker that reports nothing.
        // A worker that left between the fill and the count added its links
        // before it left: one more fill sees them. No worker can start in
        // between: each comes from a download, and only this thread starts
        // downloads.
        if ((m_parserManager && m_parserManager->GetActiveCount() > 0) ||
            m_downloadManager->FillSlots() != CZelkDownloadManager::kFillNothingLeft)
            RequestDelayedReload();
        else
            OnRunEnded();
        break;
    default:
        break;
    }
    --m_reloadCounter;
    m_reloading.Reset();
    return true;
}

void CZelkMainCore::OnRunEnded()
{
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_STOPPED);
    theZelkStatus.SetResultStatus(kResultFlagUnused, true);
    theZelkStatus.SetResultStatus(CZelkStatus::RS_NO_NEW_LINKS, true);
    if (!m_mainWindow)
        return;
    EngineNotify::ReflectStatus();
    if (m_downloadManager && m_downloadManager->IsProcessedLimitReached())
        ShowRunStatePopup(kTextLimitEnded, kTextLimitEndedText);
    else
        ShowRunStatePopup(kTextFinished, kTextFinishedText);
}

void CZelkMainCore::StopAtResultsLimit()
{
    if (ProcessStatus() != CZelkStatus::PS_RUNNING)
        return;
    // As the main window's Stop: unlimited until the next run start reloads
    // the schedule.
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_STOPPED);
    TheBandwidthLimit().SetLimit(0, BANDWIDTH_LIMIT::kDefaultPeriod);
    StopProcess();
    ShowRunStatePopup(kTextResultsLimit, kTextResultsLimitText);
}

void CZelkMainCore::CheckProjectStopped()
{
    // Checked and changed under one lock, so two threads that find the end
    // at once report it once.
    std::scoped_lock guard(m_pauseCheck);
    if (ProcessStatus() != CZelkStatus::PS_PAUSED || IsWorkActive())
        return;
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_STOPPED);
    if (m_mainWindow)
        ShowRunStatePopup(kTextPausedEnded, kTextPausedEndedText);
}

void CZelkMainCore::ShowRunStatePopup(std::uint32_t textId, const wchar_t* fallbackText)
{
    EngineNotify::Notification(kTitleProjectStatus, textId, kTitleProjectStatusText, fallbackText,
                               kPopupMs, 0);
}

bool CZelkMainCore::IsWorkActive() const
{
    return (m_downloadManager && m_downloadManager->GetBusyCount() > 0) ||
           (m_parserManager && m_parserManager->GetActiveCount() > 0);
}

// ---- Completions -----------------------------------------------------------

bool CZelkMainCore::FileFailedDownload(ZK_JOB& item, HRESULT hr) const
{
    item.err = hr;
    if (IsRetriedCode(hr)) {
        ++item.retr;
        const auto attempts = static_cast<std::uint32_t>(theAppSettings.GetNumber(L"DLAttempts"));
        if (static_cast<std::uint32_t>(item.retr) <= attempts) {
            item.stat = JS_WAITING;
            item.err = 0;
            return false;
        }
    } else if (static_cast<std::uint32_t>(hr) == 0x800C0003u ||
               static_cast<std::uint32_t>(hr) == 0x800C0005u) {
        ++item.retr; // counted, but a missing host or session is not retried
    }
    item.stat = JS_FAILED;
    return true;
}

void CZelkMainCore::OnDownloadError(std::uint32_t id, const std::wstring& /*errorText*/,
                                    HRESULT hr, const std::wstring& contentType)
{
    bool filed = !m_stopRequested;
    std::unique_ptr<ZK_JOB> copy;
    if (m_queue.GetItemCopy(id, copy) && copy) {
        copy->mime = contentType;
        if (m_stopRequested) {
            // Stopped: the item waits again, untouched by the failure.
            copy->stat = JS_WAITING;
            copy->err = 0;
            filed = false;
        } else {
            filed = FileFailedDownload(*copy, hr);
        }
        if (m_queue.ReplaceItem(id, copy) != 0)
            m_queue.RefreshItemRow(id);
    }
    m_queue.MarkItemStatus(id, kPhaseDownload, filed, false);
}

void CZelkMainCore::OnDownloadCompleted(std::uint32_t id, std::wstring&& text,
                                        std::int32_t codePage, const std::wstring& contentType)
{
    if (id == 0)
        return;
    if (text.empty() || m_stopRequested) {
        m_queue.MarkItemStatus(id, kPhaseDownload, !m_stopRequested, false);
        return;
    }
    const bool filed = SubmitForParsing(id, std::move(text), codePage, contentType);
    m_queue.MarkItemStatus(id, kPhaseParse, filed, false);
    if (m_stopRequested)
        m_queue.RefreshItemRow(id);
}

bool CZelkMainCore::SubmitForParsing(std::uint32_t id, std::wstring&& text,
                                     std::int32_t codePage, const std::wstring& contentType)
{
    const auto giveUp = [this] {
        return m_stopRequested || ProcessStatus() == CZelkStatus::PS_STOPPED;
    };
    for (;;) {
        if (!m_parserManager || m_stopRequested)
            return false;
        HRESULT hr = S_OK;
        // Taken only once the document is in; a busy answer leaves it.
        const int answer = m_parserManager->SubmitDocument(id, std::move(text), codePage, hr);
        if (answer == CZelkParserManager::kSubmitAccepted)
            return true;
        if (answer == CZelkParserManager::kSubmitRefused) {
            std::unique_ptr<ZK_JOB> copy;
            if (m_queue.GetItemCopy(id, copy) && copy) {
                copy->stat = JS_FAILED;
                copy->err = Failed(hr) ? hr : E_FAIL;
                copy->mime = contentType;
                copy->parse_pending = 0;
                m_queue.ReplaceItem(id, copy);
            }
            return true;
        }
        if (giveUp())
            return false;
        // Every worker is busy: wait for one to finish, not in a spin.
        m_parserManager->WaitForFreeWorker(giveUp, text.size());
    }
}

bool CZelkMainCore::OnParsingComplete(std::unique_ptr<ZK_JOB> copy)
{
    const bool valid = copy != nullptr;
    const bool found = valid && (copy->err < 0 || copy->i_lnk != 0 || copy->i_res != 0 ||
                                 copy->i_ulnk != 0 || copy->i_ures != 0);
    bool stored = false;
    if (found) {
        const std::uint32_t id = copy->id;
        if (m_queue.ReplaceItem(id, copy) != 0) {
            m_queue.MarkItemStatus(id, kPhaseDownload, !m_stopRequested, false);
            stored = true;
        }
    }
    return found ? stored : valid;
}

void CZelkMainCore::OnParserLeft()
{
    // Asked only once the worker is out of the parsers' count, so the last
    // one's end is what ends a paused or finished run.
    CheckProjectStopped();
    InitiateReloadQueue();
}

// ---- Project setup ---------------------------------------------------------

void CZelkMainCore::AddParser(CZelkParserBase* parser)
{
    std::scoped_lock lock(m_cs);
    if (parser)
        m_parsers.push_back(parser);
}

void CZelkMainCore::AddFilter(CZelkFilterBase* filter)
{
    std::scoped_lock lock(m_cs);
    if (filter)
        m_filters.push_back(filter);
}

void CZelkMainCore::AddResultsContainer(CZelkResultsBase* store)
{
    std::scoped_lock lock(m_cs);
    if (store)
        m_results.push_back(store);
}

CZelkMainCore::ProjectObjects CZelkMainCore::GetProjectObjects() const
{
    std::scoped_lock lock(m_cs);
    return {m_parsers, m_filters};
}

void CZelkMainCore::ClearProject()
{
    // Before the lock: a submission still starting a worker takes it.
    if (m_parserManager)
        m_parserManager->WaitForWorkersGone(kStopWaitMs);
    std::scoped_lock lock(m_cs);
    CloseResultViews();
    m_filters.clear();
    m_parsers.clear();
    for (CZelkResultsBase* store : m_results)
        store->RemoveAll();
    m_results.clear();
}

void CZelkMainCore::CloseResultViews()
{
    // Every view is told to close, attached or not: a view whose opening is
    // still on its way to the window is closed right after it opens.
    for (CZelkResultsBase* store : m_results) {
        if (store->IsViewAttached(0)) {
            store->RemoveAll();
            store->ClearFilters(false); // the filters stay the registry's
        }
        EngineNotify::CloseResultViews(store);
    }
    if (m_queue.IsViewAttached(0))
        m_queue.ClearQueue();
    EngineNotify::CloseResultViews(&m_queue);
}

void CZelkMainCore::ResetResultViews()
{
    if (!m_mainWindow)
        return;
    for (CZelkResultsBase* store : m_results) {
        store->Initialize();
        EngineNotify::OpenResultView(store);
    }
    for (int view = 0; view < 4; ++view)
        m_queue.LoadViewCaption(kQueueCaptions[view], view);
    EngineNotify::OpenResultView(&m_queue, kQueueTitleText);
}

void CZelkMainCore::SetSchemesXml(std::wstring text)
{
    std::scoped_lock lock(m_cs);
    m_schemesXml = std::move(text);
}

std::wstring CZelkMainCore::GetSchemesXml() const
{
    std::scoped_lock lock(m_cs);
    return m_schemesXml;
}

// ---- Queries and the end ---------------------------------------------------

bool CZelkMainCore::CanExit() const
{
    return !IsWorkActive();
}

void CZelkMainCore::GetSlotUrl(int slot, std::wstring& text) const
{
    if (m_downloadManager)
        m_downloadManager->GetSlotUrl(slot, text);
}

BANDWIDTH_LIMIT* CZelkMainCore::GetBandwidthLimit() const
{
    return &TheBandwidthLimit();
}

bool CZelkMainCore::Exiting()
{
    if (m_exiting.exchange(true))
        return m_endedCleanly;
    m_stopRequested = true;
    m_mainWindow = false;
    // 1. The core's queued events pass doing nothing; no fill runs after.
    if (m_management) {
        platform::Event passed(platform::Event::ResetMode::Manual);
        if (m_management->RaiseEvent(0, 0, &passed))
            WaitForObjectPumping(passed, 0, 500);
    }
    // 2. No document reaches the parsers any more (the manager refuses
    //    them); every worker ends, and a slot waiting for one gives up.
    m_endedCleanly = !m_parserManager || m_parserManager->Close(m_exitWaitMs);
    if (GetParserQueue() == &m_queue && m_endedCleanly)
        SetParserQueue(nullptr);
    // 3. The slots end (their last completions still reach the core), then
    //    the download manager; 4. the parser manager and the core's thread.
    //    Not under the core lock: a submission the parsers' wait gave up on
    //    still asks for the project's objects on a slot's thread, and the
    //    slots' end waits for it.
    m_downloadManager.reset();
    if (m_endedCleanly)
        m_parserManager.reset();
    else
        m_outlivedParsers = std::move(m_parserManager); // workers that outlived the wait use it
    m_management.reset();
    return m_endedCleanly;
}
