#pragma once
// The enabled and checked states of the commands that follow the run: run
// control, the project-file commands, the queue commands, export and the
// bandwidth presets, computed from the status words, the waiting count of
// the queue and a few settings. The main window applies them on every status
// refresh (message 1325) and after the commands that change those settings.
// UI thread.
#include <cstdint>

class CCommandStateTable;

struct RUN_CONTROL_STATE
{
    std::uint32_t runState = 2;     // CZelkStatus::GetProcessStatus
    std::uint32_t projectFlags = 1; // CZelkStatus::GetProjectStatus
    std::uint32_t resultFlags = 0;  // CZelkStatus::GetResultStatus
    int waiting = 0;                // queue items waiting or in work
    bool useUrl = false;            // the project settings of the same names
    bool authorizationRequired = false;
    bool authWebForm = false;
    bool isWebAuthorized = false;
    bool scanEmail = false;
    bool usaGeo = false;
    bool useScheduler = false; // application setting
};

// The state as it is now: the status words, the engine core's queue (none:
// nothing waiting) and the settings.
RUN_CONTROL_STATE ReadRunControlState();

// Sets the commands' states from state. With no project open the run,
// project-file and queue commands are disabled and nothing else of them
// changes.
void ApplyRunCommandStates(const RUN_CONTROL_STATE& state, CCommandStateTable& commands);
