#pragma once
// Run, Pause and Stop of the open project, "Pause queue", and the auto-save
// of a running project (every "AutoSavePeriod" minutes while
// "AutoSaveProject" is on and the project has a file name). It sets the run state and calls the
// engine core, as the main window's commands; the command states follow through the status refresh.
//
// Owned by the main window. UI thread only: commands of scripts reach it
// posted by the window. The project writer is the window's Save / Save As;
// tests give their own.
#include <wx/timer.h>

#include <functional>

class CZELK3_Window;

class CRunControl
{
public:
    // Writes the project; asNewFile asks for a file name first (Save As).
    // True when it was written.
    using ProjectWriter = std::function<bool(bool asNewFile)>;

    CRunControl(CZELK3_Window& frame, ProjectWriter writer);
    CRunControl(const CRunControl&) = delete;
    CRunControl& operator=(const CRunControl&) = delete;

    // Run (329), Pause (330) or Stop (331); other ids do nothing. Stop also
    // lifts the bandwidth limit until the next Run.
    void OnRunCommand(int commandId);
    // Toggles "add no new links". Turning it off when the queue already holds
    // "ProjectLimit" items also lifts the job limit ("UseJobLimit"), so new
    // links can enter again.
    void OnPauseQueue();

    // Starts the auto-save period unless it runs or auto-save is off. Without
    // a file name Save As is offered; still without one the user is told
    // auto-save is off for this run (message 240).
    void SetupAutoSaveTimer();
    void KillAutoSaveTimer();
    bool IsAutoSaveRunning() const { return m_autoSave.IsRunning(); }
    // The end of an auto-save period (the timer's handler; tests call it).
    // Only a running project is saved, and only when it has unsaved changes;
    // the next period starts while it still runs.
    void OnAutoSaveTick();

private:
    void Run();
    void Pause();
    void Stop();
    // Saves with the core holding new downloads, so the run state the user or
    // a script sets meanwhile stands.
    void SaveHoldingNewJobs();

    CZELK3_Window& m_frame;
    ProjectWriter m_writer;
    wxTimer m_autoSave;
};
