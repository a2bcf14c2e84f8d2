/*
 * Runs the new-project wizard on a scratch CZelkSettings store and, when the user finishes, makes
 * that store the project. PrepareWizardSettings copies the current project settings and presets
 * the scan flags for the kind; MakeNewProjectWizard registers every page on that store.
 * FinishNewProject stops any run, copies the store into theProjectSettings, resets status and the
 * engine's views, may read the exclude batch on a worker, and may queue a Run command. The store
 * must be prepared before the wizard is built, and finishing comes only after the wizard is
 * destroyed.
 */
#include "config/RunNewProjectWizard.h"

#include "app/AppMessageBox.h"
#include "app/CSaveDialog.h"
#include "app/CommandIds.h"
#include "app/ProjectFileWork.h"
#include "app/ProjectSettingsDefaults.h"
#include "config/CIEHistory.h"
#include "config/WZ_AddProject.h"
#include "config/wizard/WP_CountryEmails.h"
#include "config/wizard/WP_CountryQueue.h"
#include "config/wizard/WP_CustomRegexp.h"
#include "config/wizard/WP_DeepFilter.h"
#include "config/wizard/WP_FaxHarvester.h"
#include "config/wizard/WP_FinishPage.h"
#include "config/wizard/WP_HTTPAuthorization.h"
#include "config/wizard/WP_IEParser.h"
#include "config/wizard/WP_JScriptFilter.h"
#include "config/wizard/WP_KeywordFilter.h"
#include "config/wizard/WP_LinkFilter.h"
#include "config/wizard/WP_MetaTag.h"
#include "config/wizard/WP_QueueFilter.h"
#include "config/wizard/WP_SelectTarget.h"
#include "config/wizard/WP_USAGeo.h"
#include "config/wizard/WP_WebForm.h"
#include "config/wizard/WP_WhatSearch.h"
#include "engine/ApplyProjectSettings.h"
#include "engine/CDebugMonitor.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkStatus.h"
#include "engine/LoadExcludeBatch.h"
#include "foundation/CStringTable.h"
#include "foundation/CZelkSettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Waits.h"

#include <chrono>
#include <thread>

namespace {

// The longest wait for the old run to end, checked every 20 ms; after 30 seconds the new project
// goes ahead regardless.
constexpr auto kStopWait = std::chrono::seconds(30);
constexpr auto kStopPoll = std::chrono::milliseconds(20);

// All eight kind flags, cleared by a preset before it switches on its own subset.
constexpr const wchar_t* kKindFlags[] = {L"ScanEmail",    L"AllEmails",    L"EmailByCountry",
                                         L"USAGeo",       L"ScanMeta",     L"ScanLinks",
                                         L"FaxHarvester", L"ScanUseRegExp"};

// Written only when the store's mask is empty, so a mask the user already has survives.
constexpr const wchar_t kDefaultFaxMask[] =
    L"+#?###?###?####\r\n+#?###?##?##?###\r\n####?##?##?###\r\n####?###?####\r\n"
    L"###?###?####\r\n1?800?###?####\r\n1?888?###?####\r\n###?####\r\n##?##?##";

// Sets key false, registering the false as a default when the store lacks it.
void SetFalseOrDefault(CZelkSettings& store, const wchar_t* key)
{
    store.SetBool(key, false, !store.FindItem(key).has_value());
}

// Runs a command of the window now and waits for it.
void RunCommandNow(wxWindow* window, int id)
{
    // A null window makes the call do nothing, so callers need not check it.
    if (!window)
        return;
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(window);
    // ProcessEvent dispatches at once, unlike wxQueueEvent, so the command's handler has finished
    // when this returns.
    window->GetEventHandler()->ProcessEvent(command);
}

// Earlier projects' queues are read on a worker under the "Please wait..."
// window, whose line names each project as it is read.
void FillExcludeBatch(wxWindow* window, CZelkQueueBase& queue)
{
    // The dialog is shown and repainted before the work starts, so its status line is visible
    // while the worker runs.
    CSaveDialog dialog(window);
    dialog.SetStatusText(LoadStringText(136));
    dialog.Show();
    dialog.Update();
    RunProjectFileWork(dialog, [&] {
        // Each line the loader reports is posted to the dialog rather than set directly, as the
        // callback runs on the worker.
        LoadExcludeBatch(queue, &dialog.Progress(),
                         [&dialog](const std::wstring& line) { dialog.PostStatusText(line); });
        return true;
    });
    dialog.Hide();
}

// A run of the old project must not go on into the new one: it is stopped,
// and its downloads and parsing are let end before the queue is replaced.
void StopRunAndWait(wxWindow* window)
{
    // ID_STOP runs at once; the loop then pumps messages and polls IsWorkActive until the engine
    // reports idle or kStopWait has passed.
    RunCommandNow(window, ID_STOP);
    CZelkMainCore* core = CZelkMainCore::GetInstance();
    const auto limit = std::chrono::steady_clock::now() + kStopWait;
    while (core && core->IsWorkActive() && std::chrono::steady_clock::now() < limit) {
        PumpWaitingMessages();
        std::this_thread::sleep_for(kStopPoll);
    }
}

} // namespace

bool PrepareWizardSettings(CZelkSettings& store, int kind)
{
    // Starts from the whole current project, so every setting the preset does not touch keeps the
    // last project's value.
    theProjectSettings.CopyTo(store);
    store.SetBool(L"ValidateEmail", true);
    SetFalseOrDefault(store, L"UseJScriptMachine");
    SetFalseOrDefault(store, L"JscriptAllSites");
    bool preset = false;
    // Kinds 1 to 6 index the table as kind - 1: kind 3 clears all eight flags and sets ScanEmail
    // and USAGeo. Kind 0 and any other kind keep the copied flags and return false.
    if (kind >= 1 && kind <= 6) {
        for (const wchar_t* key : kKindFlags)
            store.SetBool(key, false);
        preset = true;
        const std::initializer_list<const wchar_t*> on[] = {{L"ScanEmail", L"AllEmails"},
                                                            {L"ScanEmail", L"EmailByCountry"},
                                                            {L"ScanEmail", L"USAGeo"},
                                                            {L"FaxHarvester"},
                                                            {L"ScanLinks"},
                                                            {L"ScanMeta"}};
        for (const wchar_t* key : on[kind - 1])
            store.SetBool(key, true);
    }
    if (store.GetString(L"FaxNumbersMask").empty())
        store.SetString(L"FaxNumbersMask", kDefaultFaxMask);
    // With fax harvesting on, the copied FaxNoDoubleZero value is left as it was.
    if (!store.GetBool(L"FaxHarvester"))
        store.SetBool(L"FaxNoDoubleZero", true);
    return preset;
}

void FinishNewProject(wxWindow* window, CZelkSettings& store)
{
    if (theZelkStatus.GetProcessStatus() != CZelkStatus::PS_STOPPED)
        StopRunAndWait(window);
    // From here the wizard's store is the project; every later read goes to theProjectSettings.
    store.CopyTo(theProjectSettings);
    if (store.GetBool(L"ReviewGlobalSettings"))
        RunCommandNow(window, ID_PROGRAM_SETTINGS);
    theTransientSettings.SetBool(L"IsWebAuthorized", false);
    // Cleared so the new project carries no file name from the project it replaces.
    theProjectSettings.SetString(L"ProjectFileName", L"");
    SaveLastProjectSettings();
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_NO_PROJECT, true);
    // The start URL goes into the history only when UseUrl is set.
    if (theProjectSettings.GetBool(L"UseUrl"))
        CIEHistory().AddUrl(theProjectSettings.GetString(L"InitialUrl"));
    theZelkStatus.SetResultStatus(CZelkStatus::RS_NO_NEW_LINKS, true);
    CZelkMainCore* core = CZelkMainCore::GetInstance();
    // Without an engine the settings are in place, but nothing is built, refreshed or started.
    if (!core)
        return;
    // The order is: apply the settings, clear the result views and count, fill the exclude batch
    // into the engine's queue, then start the asynchronous apply and refresh the GUI.
    ApplyProjectSettings(*core);
    core->ResetResultViews();
    TheDebugMonitor().ResetResultsCount();
    // Earlier queues are read only when the flag is set and the batch text is not empty.
    if (theProjectSettings.GetBool(L"UseExcludeBatch") &&
        !theProjectSettings.GetString(L"ExcludeBatch").empty())
        FillExcludeBatch(window, core->GetQueue());
    core->ApplySettingsAsync(false);
    theZelkStatus.ReflectGUIOnStatus();
    // Run is queued rather than processed now, so it starts after this function and its caller
    // have returned.
    if (theAppSettings.GetBool(L"AutoStartProject") && window)
        wxQueueEvent(window, new wxCommandEvent(wxEVT_MENU, ID_RUN));
}

bool RunNewProjectWizard(wxWindow* window, int kind)
{
    // Only a modified project asks; any answer but Yes returns before a store or wizard is made.
    if ((theZelkStatus.GetProjectStatus() & CZelkStatus::PJS_MODIFIED) &&
        AppMessageBox(window, 547, 0, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    CZelkSettings store;
    WZ_AddProject* wizard = MakeNewProjectWizard(window, store, kind);
    // Destroy follows either outcome; FinishNewProject reads only the local store, which outlives
    // the wizard.
    const bool finished = wizard->Run();
    wizard->Destroy();
    if (finished)
        FinishNewProject(window, store);
    return finished;
}

WZ_AddProject* MakeNewProjectWizard(wxWindow* window, CZelkSettings& store, int kind)
{
    // Preparation comes first, so the wizard is built on the already preset store.
    const bool preset = PrepareWizardSettings(store, kind);
    auto* wizard = new WZ_AddProject(window, store);
    wizard->m_preset = preset;
    wizard->RegisterPage(WIZ_WHAT_SEARCH, new WP_WhatSearch());
    wizard->RegisterPage(WIZ_SELECT_TARGET, new WP_SelectTarget());
    wizard->RegisterPage(WIZ_DEEP_FILTER, new WP_DeepFilter());
    wizard->RegisterPage(WIZ_COUNTRY_EMAILS, new WP_CountryEmails());
    wizard->RegisterPage(WIZ_COUNTRY_QUEUE, new WP_CountryQueue());
    wizard->RegisterPage(WIZ_USA_GEO, new WP_USAGeo());
    wizard->RegisterPage(WIZ_FAX_HARVESTER, new WP_FaxHarvester());
    wizard->RegisterPage(WIZ_META_TAG, new WP_MetaTag());
    wizard->RegisterPage(WIZ_LINK_FILTER, new WP_LinkFilter());
    wizard->RegisterPage(WIZ_CUSTOM_REGEXP, new WP_CustomRegexp());
    wizard->RegisterPage(WIZ_HTTP_AUTHORIZATION, new WP_HTTPAuthorization());
    wizard->RegisterPage(WIZ_WEB_FORM, new WP_WebForm());
    wizard->RegisterPage(WIZ_QUEUE_FILTER, new WP_QueueFilter());
    wizard->RegisterPage(WIZ_JSCRIPT_FILTER, new WP_JScriptFilter());
    wizard->RegisterPage(WIZ_KEYWORD_FILTER, new WP_KeywordFilter());
    wizard->RegisterPage(WIZ_IE_PARSER, new WP_IEParser());
    wizard->RegisterPage(WIZ_FINISH, new WP_FinishPage());
    return wizard;
}
