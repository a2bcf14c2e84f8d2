/*
 * Tests ApplyRunCommandStates, which reads a RUN_CONTROL_STATE and sets enabled and checked states
 * in a CCommandStateTable. Each case starts from a table in which every listed command is enabled,
 * applies the rules and compares the set of commands still enabled with the expected set. Project,
 * WithWebLogin and the kRunning/kPaused/kStopped values build the states. kPresets and kFiles name
 * the groups that many cases share, and Join merges them.
 */
#include "app/RunCommandStates.h"

#include "app/CCommandStateTable.h"
#include "app/CommandIds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The commands whose state depends on the run, each with a handler.
constexpr int kCommands[] = {ID_RUN,
                             ID_PAUSE,
                             ID_STOP,
                             ID_PAUSE_QUEUE,
                             ID_ADD_LINK,
                             ID_SAVE_PROJECT,
                             ID_SAVE_PROJECT_AS,
                             ID_OPEN_PROJECT,
                             ID_NEW_PROJECT,
                             ID_NEW_FROM_TEMPLATE,
                             ID_EXPORT_RESULTS,
                             ID_CLOSE_RESULT_TAB,
                             ID_BANDWIDTH_LIMIT,
                             ID_LIMIT_HIGH,
                             ID_LIMIT_NORMAL,
                             ID_LIMIT_LOW,
                             ID_LIMIT_NONE,
                             ID_SCHEDULER};
// These two commands also carry a check mark, which the second test reads with IsChecked.
constexpr int kCheckable[] = {ID_PAUSE_QUEUE, ID_SCHEDULER};

// Every command enabled and unchecked before the rules run, so a rule that
// leaves one alone shows.
CCommandStateTable AllEnabled()
{
    CCommandStateTable table;
    for (const int id : kCommands)
        table.Add(id, true);
    for (const int id : kCheckable)
        table.Add(id, true, true);
    return table;
}

// Only ids in kCommands are asked about, so the expected sets list only these ids, and a command
// outside kCommands never shows up.
std::set<int> Enabled(const CCommandStateTable& table)
{
    std::set<int> ids;
    for (const int id : kCommands) {
        if (table.IsEnabled(id))
            ids.insert(id);
    }
    return ids;
}

// Sets the run state, the waiting count and projectFlags 0. Other fields keep RUN_CONTROL_STATE's
// own initialization unless a case sets them.
RUN_CONTROL_STATE Project(std::uint32_t runState, int waiting)
{
    RUN_CONTROL_STATE s;
    s.runState = runState;
    s.projectFlags = 0;
    s.waiting = waiting;
    return s;
}

RUN_CONTROL_STATE WithWebLogin(RUN_CONTROL_STATE s, bool authorized)
{
    // These three fields put the run behind a web-form login. While running and not yet
    // authorized, only the presets and Close result tab stay enabled.
    s.useUrl = s.authorizationRequired = s.authWebForm = true;
    s.isWebAuthorized = authorized;
    return s;
}

// The run-state values as the rules read them.
constexpr std::uint32_t kRunning = 0;
constexpr std::uint32_t kPaused = 1;
constexpr std::uint32_t kStopped = 2;

// The bandwidth presets and Scheduler stay enabled in every case but "scheduler on", where only
// ID_SCHEDULER remains.
const std::set<int> kPresets = {ID_BANDWIDTH_LIMIT, ID_LIMIT_HIGH, ID_LIMIT_NORMAL,
                                ID_LIMIT_LOW,       ID_LIMIT_NONE, ID_SCHEDULER};
// Project file commands, all enabled only in the stopped cases. With no project, only Open, New
// and New from template stay.
const std::set<int> kFiles = {ID_SAVE_PROJECT, ID_SAVE_PROJECT_AS, ID_OPEN_PROJECT, ID_NEW_PROJECT,
                              ID_NEW_FROM_TEMPLATE};

std::set<int> Join(std::initializer_list<std::set<int>> parts)
{
    std::set<int> all;
    for (const auto& part : parts)
        all.insert(part.begin(), part.end());
    return all;
}

} // namespace

// Which commands are enabled for each run state, project flag and login
// situation.
TEST(RunCommandStates, EnabledCommandsFollowTheRunAndTheProject)
{
    RUN_CONTROL_STATE noProject = Project(kRunning, 5);
    // projectFlags 1 marks "no project": the run commands go even though the run state is running
    // and 5 links wait.
    noProject.projectFlags = 1;
    RUN_CONTROL_STATE withData = Project(kStopped, 3);
    // Flags 4 | 2 add ID_EXPORT_RESULTS to what a stopped project enables.
    withData.projectFlags = 4 | 2;
    RUN_CONTROL_STATE usaEmails = Project(kStopped, 3);
    // E-mail scanning with United States geography drops ID_ADD_LINK compared with plain
    // "stopped".
    usaEmails.scanEmail = usaEmails.usaGeo = true;
    RUN_CONTROL_STATE scheduler = Project(kRunning, 3);
    scheduler.useScheduler = true;

    const struct
    {
        const char* name;
        RUN_CONTROL_STATE state;
        std::set<int> enabled;
    } cases[] = {
        // With no project, the project's commands go; Open and New stay.
        {"no project", noProject,
         Join({kPresets, {ID_OPEN_PROJECT, ID_NEW_PROJECT, ID_NEW_FROM_TEMPLATE}})},
        {"stopped", Project(kStopped, 3),
         Join({kPresets, kFiles, {ID_RUN, ID_PAUSE_QUEUE, ID_ADD_LINK, ID_CLOSE_RESULT_TAB}})},
        {"stopped with data", withData,
         Join({kPresets,
               kFiles,
               {ID_RUN, ID_PAUSE_QUEUE, ID_ADD_LINK, ID_EXPORT_RESULTS, ID_CLOSE_RESULT_TAB}})},
        {"running", Project(kRunning, 3),
         Join({kPresets, {ID_PAUSE, ID_STOP, ID_PAUSE_QUEUE, ID_ADD_LINK, ID_CLOSE_RESULT_TAB}})},
        {"paused", Project(kPaused, 3),
         Join({kPresets, {ID_RUN, ID_STOP, ID_PAUSE_QUEUE, ID_ADD_LINK, ID_CLOSE_RESULT_TAB}})},
        {"running, nothing waits", Project(kRunning, 0),
         Join({kPresets, {ID_PAUSE_QUEUE, ID_ADD_LINK, ID_CLOSE_RESULT_TAB}})},
        {"stopped, nothing waits", Project(kStopped, 0),
         Join({kPresets, kFiles, {ID_PAUSE_QUEUE, ID_ADD_LINK, ID_CLOSE_RESULT_TAB}})},
        {"running, waiting for the web login", WithWebLogin(Project(kRunning, 3), false),
         Join({kPresets, {ID_CLOSE_RESULT_TAB}})},
        {"running, logged in", WithWebLogin(Project(kRunning, 3), true),
         Join({kPresets, {ID_PAUSE, ID_STOP, ID_PAUSE_QUEUE, ID_ADD_LINK, ID_CLOSE_RESULT_TAB}})},
        // The login matters only while running.
        {"paused, not logged in", WithWebLogin(Project(kPaused, 3), false),
         Join({kPresets, {ID_RUN, ID_STOP, ID_PAUSE_QUEUE, ID_ADD_LINK, ID_CLOSE_RESULT_TAB}})},
        {"e-mails with United States geography", usaEmails,
         Join({kPresets, kFiles, {ID_RUN, ID_PAUSE_QUEUE, ID_CLOSE_RESULT_TAB}})},
        // The scheduler owns the bandwidth: the presets go, Scheduler stays.
        {"scheduler on",
         scheduler,
         {ID_SCHEDULER, ID_PAUSE, ID_STOP, ID_PAUSE_QUEUE, ID_ADD_LINK, ID_CLOSE_RESULT_TAB}},
    };
    for (const auto& c : cases) {
        // A fresh table for each case keeps one case's states out of the next.
        CCommandStateTable table = AllEnabled();
        ApplyRunCommandStates(c.state, table);
        EXPECT_EQ(Enabled(table), c.enabled) << c.name;
    }
}

TEST(RunCommandStates, PauseQueueAndSchedulerShowTheirFlags)
{
    const struct
    {
        std::uint32_t projectFlags;
        std::uint32_t resultFlags;
        bool useScheduler;
        bool pauseQueueChecked;
        bool schedulerChecked;
    } cases[] = {
        {0, 0, false, false, false},
        {0, 2, false, true, false},
        {0, 1, true, false, true},
        {1, 2, true, false, true}, // no project: Pause queue keeps its mark
    };
    // resultFlags 2 checks Pause queue and 1 does not, and useScheduler alone sets Scheduler's
    // check. In the last row, projectFlags 1 leaves Pause queue unchecked although resultFlags is
    // 2.
    for (const auto& c : cases) {
        CCommandStateTable table = AllEnabled();
        RUN_CONTROL_STATE s = Project(kRunning, 1);
        s.projectFlags = c.projectFlags;
        s.resultFlags = c.resultFlags;
        s.useScheduler = c.useScheduler;
        ApplyRunCommandStates(s, table);
        EXPECT_EQ(table.IsChecked(ID_PAUSE_QUEUE), c.pauseQueueChecked) << c.resultFlags;
        EXPECT_EQ(table.IsChecked(ID_SCHEDULER), c.schedulerChecked) << c.useScheduler;
    }
}

// A command whose handler is not built stays disabled; its mark still follows.
TEST(RunCommandStates, ACommandWithoutItsHandlerStaysDisabled)
{
    CCommandStateTable table;
    // Commands registered by AddWaiting have no handler. A stopped project with the scheduler on
    // would enable both of these, yet they stay disabled, and only the check follows useScheduler.
    table.AddWaiting(ID_SAVE_PROJECT);
    table.AddWaiting(ID_SCHEDULER, true);
    RUN_CONTROL_STATE s = Project(kStopped, 1);
    s.useScheduler = true;
    ApplyRunCommandStates(s, table);
    EXPECT_FALSE(table.IsEnabled(ID_SAVE_PROJECT));
    EXPECT_FALSE(table.IsEnabled(ID_SCHEDULER));
    EXPECT_TRUE(table.IsChecked(ID_SCHEDULER));
}
