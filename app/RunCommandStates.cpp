/*
 * Derives command states in two steps: ReadRunControlState gathers the status words, the queue's
 * waiting count and several settings into a plain struct, and ApplyRunCommandStates turns that
 * struct into enable and check calls on the command table. With PJS_NO_PROJECT set, only the
 * kNeedProject commands change; otherwise ApplyProjectStates sets the project-file, wizard, queue,
 * export and run-control commands. The bandwidth presets and the scheduler check follow
 * useScheduler in both cases.
 */
#include "app/RunCommandStates.h"

#include "app/CCommandStateTable.h"
#include "app/CommandIds.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "foundation/GlobalSettings.h"

namespace {

constexpr int kNeedProject[] = {ID_STOP,
                                ID_RUN,
                                ID_PAUSE,
                                ID_PAUSE_QUEUE,
                                ID_ADD_LINK,
                                ID_SAVE_PROJECT,
                                ID_CLOSE_RESULT_TAB,
                                ID_SAVE_PROJECT_AS,
                                ID_EXPORT_RESULTS,
                                ID_EXPORT_CSV,
                                ID_EXPORT_EXCEL,
                                ID_EXPORT_TEXT,
                                ID_EXPORT_XML};

// The export presets follow the export command.
constexpr int kExportCommands[] = {ID_EXPORT_RESULTS, ID_EXPORT_CSV, ID_EXPORT_EXCEL,
                                   ID_EXPORT_TEXT, ID_EXPORT_XML};

constexpr int kProjectFileCommands[] = {ID_SAVE_PROJECT_AS, ID_OPEN_PROJECT, ID_NEW_PROJECT,
                                        ID_NEW_FROM_TEMPLATE, ID_SAVE_PROJECT};
// The wizard rebuilds the project, so it opens only while no run is active.
constexpr int kNewProjectCommands[] = {ID_NEW_CUSTOM,       ID_NEW_EMAILS, ID_NEW_EMAILS_BY_COUNTRY,
                                       ID_NEW_PHONES_FAXES, ID_NEW_LINKS,  ID_NEW_META,
                                       ID_NEW_USA};

constexpr int kBandwidthPresets[] = {ID_BANDWIDTH_LIMIT, ID_LIMIT_HIGH, ID_LIMIT_NORMAL,
                                     ID_LIMIT_LOW, ID_LIMIT_NONE};

// Whether the queue may be worked on: always, except while a run waits for
// its web-form login.
bool LoginAllowsWork(const RUN_CONTROL_STATE& s)
{
    // Work is held back only for a running URL project that needs a web-form login: PS_RUNNING
    // with all three flags set and isWebAuthorized false gives false.
    if (s.runState != CZelkStatus::PS_RUNNING || !s.useUrl || !s.authorizationRequired ||
        !s.authWebForm)
        return true;
    return s.isWebAuthorized;
}

void ApplyProjectStates(const RUN_CONTROL_STATE& s, CCommandStateTable& commands)
{
    const bool stopped = s.runState == CZelkStatus::PS_STOPPED;
    const bool work = LoginAllowsWork(s);
    // Stop and Pause share this: work must be allowed, at least one item must wait and the run
    // must not be stopped.
    const bool active = work && s.waiting >= 1 && !stopped;
    for (const int id : kProjectFileCommands)
        commands.SetEnabled(id, stopped);
    for (const int id : kNewProjectCommands)
        commands.SetEnabled(id, stopped);
    commands.SetEnabled(ID_PAUSE_QUEUE, work);
    // The check follows RS_NO_NEW_LINKS even when the command is disabled.
    commands.SetChecked(ID_PAUSE_QUEUE, (s.resultFlags & CZelkStatus::RS_NO_NEW_LINKS) != 0);
    // Adding a link is refused while both email scanning and USAGeo are on.
    commands.SetEnabled(ID_ADD_LINK, work && !(s.scanEmail && s.usaGeo));
    for (const int id : kExportCommands)
        commands.SetEnabled(id, stopped && (s.projectFlags & CZelkStatus::PJS_DATA_ADDED) != 0);
    // Any state but running qualifies, so Run stays enabled while paused as long as items wait.
    commands.SetEnabled(ID_RUN, work && s.waiting > 0 && s.runState != CZelkStatus::PS_RUNNING);
    commands.SetEnabled(ID_STOP, active);
    commands.SetEnabled(ID_PAUSE, active && s.runState != CZelkStatus::PS_PAUSED);
}

} // namespace

RUN_CONTROL_STATE ReadRunControlState()
{
    RUN_CONTROL_STATE s;
    s.runState = theZelkStatus.GetProcessStatus();
    s.projectFlags = theZelkStatus.GetProjectStatus();
    s.resultFlags = theZelkStatus.GetResultStatus();
    // Without a core, waiting stays 0, which disables Run, Stop and Pause.
    if (const CZelkMainCore* core = CZelkMainCore::GetInstance())
        s.waiting = core->GetQueue().GetWaitingCount();
    s.useUrl = theProjectSettings.GetBool(L"UseUrl");
    s.authorizationRequired = theProjectSettings.GetBool(L"AuthorizationRequired");
    s.authWebForm = theProjectSettings.GetBool(L"AuthWebForm");
    s.isWebAuthorized = theTransientSettings.GetBool(L"IsWebAuthorized");
    s.scanEmail = theProjectSettings.GetBool(L"ScanEmail");
    s.usaGeo = theProjectSettings.GetBool(L"USAGeo");
    s.useScheduler = theAppSettings.GetBool(L"UseScheduler");
    return s;
}

void ApplyRunCommandStates(const RUN_CONTROL_STATE& s, CCommandStateTable& commands)
{
    // ID_OPEN_PROJECT, ID_NEW_PROJECT and the wizard commands are not in kNeedProject, so with no
    // project they keep whatever state they had.
    if (s.projectFlags & CZelkStatus::PJS_NO_PROJECT) {
        for (const int id : kNeedProject)
            commands.SetEnabled(id, false);
    } else {
        ApplyProjectStates(s, commands);
    }
    for (const int id : kBandwidthPresets)
        commands.SetEnabled(id, !s.useScheduler);
    commands.SetChecked(ID_SCHEDULER, s.useScheduler);
}
