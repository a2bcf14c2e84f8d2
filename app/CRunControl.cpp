/*
 * Carries out Run, Pause, Stop and Pause queue on the shared status object and on the engine core
 * when there is one. Auto-save uses a one-shot timer: Run arms it, Pause and Stop kill it, and
 * each tick saves through the injected writer with new jobs held, then re-arms it while the
 * project still runs. Without a core only the status and the timer change.
 */
#include "app/CRunControl.h"

#include "app/AppMessageBox.h"
#include "app/CZELK3_Window.h"
#include "app/CommandIds.h"
#include "app/ProjectFileWork.h"
#include "app/ProjectSecrets.h"
#include "engine/BANDWIDTH_LIMIT.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "foundation/GlobalSettings.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int kAutoSaveTimer = 128;
constexpr int kMinuteMs = 60000;
constexpr std::uint32_t kAutoSaveOffText = 240;

// The engine core; a test may run the window without one.
CZelkMainCore* Core()
{
    return CZelkMainCore::GetInstance();
}

bool IsRunning()
{
    return theZelkStatus.GetProcessStatus() == CZelkStatus::PS_RUNNING;
}

bool HasFileName()
{
    return !theProjectSettings.GetString(L"ProjectFileName").empty();
}

// A period of at least a minute, and one the timer can hold.
int AutoSavePeriodMs()
{
    const int minutes = theAppSettings.GetNumber(L"AutoSavePeriod");
    // The clamp keeps the product in int range: a setting of 0 or less gives 60000 ms, and the top
    // is INT_MAX / 60000 = 35791 minutes.
    return std::clamp(minutes, 1, INT_MAX / kMinuteMs) * kMinuteMs;
}

// The main window stays disabled while the project is written.
class DisabledWhileSaving
{
public:
    // The window is enabled again in the destructor however the scope is left, so a failing writer
    // cannot leave it disabled.
    explicit DisabledWhileSaving(wxWindow& window) : m_window(window) { m_window.Disable(); }
    ~DisabledWhileSaving() { m_window.Enable(); }
    DisabledWhileSaving(const DisabledWhileSaving&) = delete;
    DisabledWhileSaving& operator=(const DisabledWhileSaving&) = delete;

private:
    wxWindow& m_window;
};

} // namespace

CRunControl::CRunControl(CZELK3_Window& frame, ProjectWriter writer)
    : m_frame(frame), m_writer(std::move(writer))
{
    m_autoSave.SetOwner(&m_autoSave, kAutoSaveTimer);
    m_autoSave.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnAutoSaveTick(); });
}

void CRunControl::OnRunCommand(int commandId)
{
    switch (commandId) {
    case ID_RUN:
        Run();
        break;
    case ID_PAUSE:
        Pause();
        break;
    case ID_STOP:
        Stop();
        break;
    default:
        break;
    }
}

void CRunControl::Run()
{
    // Only a start from Stopped asks for a missing password; the same flag is passed on to the
    // core's settings step, and a resume from Paused skips the prompt.
    const bool fromStopped = theZelkStatus.GetProcessStatus() == CZelkStatus::PS_STOPPED;
    if (fromStopped && !AskMissingPassword(&m_frame))
        return;
    // Auto-save is armed, possibly after a Save As prompt, before the status switches to running
    // and the core starts.
    SetupAutoSaveTimer();
    CZelkMainCore* core = Core();
    if (core)
        core->ApplySettingsAsync(fromStopped);
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_RUNNING);
    if (core)
        core->StartProcess();
}

void CRunControl::Pause()
{
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_PAUSED);
    if (CZelkMainCore* core = Core())
        core->PauseProcess();
    KillAutoSaveTimer();
}

void CRunControl::Stop()
{
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_STOPPED);
    // Unlimited until the next Run's settings bring the chosen preset back.
    TheBandwidthLimit().SetLimit(0, BANDWIDTH_LIMIT::kDefaultPeriod);
    if (CZelkMainCore* core = Core())
        core->StopProcess();
    KillAutoSaveTimer();
}

void CRunControl::OnPauseQueue()
{
    // The flag's present state goes in as the second argument, so the call flips it.
    const bool wasPaused = theZelkStatus.GetResultStatus() & CZelkStatus::RS_NO_NEW_LINKS;
    theZelkStatus.SetResultStatus(CZelkStatus::RS_NO_NEW_LINKS, wasPaused);
    CZelkMainCore* core = Core();
    const int limit = theProjectSettings.GetNumber(L"ProjectLimit");
    // Only when lifting the pause: with ProjectLimit 500 and 500 or more items queued, the job
    // limit is switched off and reapplied so the queue can grow; a limit of 0 or less never does
    // this.
    if (wasPaused && core && limit > 0 && core->GetQueue().GetCount() >= limit) {
        theProjectSettings.SetBool(L"UseJobLimit", false);
        core->ApplySettingsAsync(false);
    }
    m_frame.UpdateControls();
}

void CRunControl::SetupAutoSaveTimer()
{
    // A running timer is left as it is, so a second Run does not restart the period.
    if (m_autoSave.IsRunning() || !theAppSettings.GetBool(L"AutoSaveProject"))
        return;
    // The Save As path can be cancelled, so the file name is checked again afterwards.
    if (!HasFileName())
        m_writer(true);
    if (!HasFileName()) {
        AppMessageBox(&m_frame, kAutoSaveOffText, 0, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // One-shot: each period is re-armed from OnAutoSaveTick, not repeated by the timer.
    m_autoSave.StartOnce(AutoSavePeriodMs());
}

void CRunControl::KillAutoSaveTimer()
{
    m_autoSave.Stop();
}

void CRunControl::OnAutoSaveTick()
{
    if (IsProjectFileBusy()) // a save or load is under way; the next tick tries again
        return;
    // The timer is stopped before saving, so no period runs during the write; it is re-armed at
    // the end only if the project still runs.
    KillAutoSaveTimer();
    if (!IsRunning())
        return;
    if (theZelkStatus.GetProjectStatus() & CZelkStatus::PJS_MODIFIED)
        SaveHoldingNewJobs();
    // Checked again because the user or a script may pause or stop the run while the file is
    // written.
    if (IsRunning())
        SetupAutoSaveTimer();
}

void CRunControl::SaveHoldingNewJobs()
{
    CZelkMainCore* core = Core();
    if (core)
        core->HoldNewJobs(true);
    bool saved = false;
    // Snapshot of the change count: the unsaved mark is cleared only when nothing changed during
    // the write, so a count of 41 before and 43 after keeps the project marked.
    const std::uint64_t changes = theZelkStatus.GetModifyCount();
    {
        DisabledWhileSaving disabled(m_frame);
        saved = m_writer(false);
    }
    // A failed save keeps the unsaved mark, so closing still asks; so do
    // results that active parses added while the file was written.
    if (saved && theZelkStatus.GetModifyCount() == changes)
        theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, true);
    if (!core)
        return;
    // Once written, the core takes new jobs again, reapplies the settings and reloads its queue.
    core->HoldNewJobs(false);
    core->ApplySettingsAsync(false);
    core->InitiateReloadQueue();
}
