#pragma once
// What a result store asks of other parts of the engine: the queue items of
// the pages its rows came from, the monitor's result counter, and the script
// filter. The program installs QueueStoreServices (EngineGlobals), which
// answers from the link queue; whenever none is installed this base answers:
// no page is known and no item changes. Both count results in the engine's
// monitor hub. Script filters run here, in a ScriptHost whose actions are
// GetScriptActions (the base's reach nothing).
//
// Threads: called from parsing workers and the UI thread at once, never while
// a store holds its locks. Install before the engine runs and uninstall after
// it stopped; the installer keeps ownership.
#include "engine/ZK_JOB.h"
#include "processing/ResultFields.h"
#include "processing/scripting/ScriptActions.h"

#include <cstdint>
#include <memory>
#include <string>

class ResultStoreServices
{
public:
    // What a script filter decided about one result.
    struct ScriptVerdict
    {
        bool succeeded = true; // false: the script failed to run or to finish
        bool approved = true;  // when it succeeded: store the result
        std::wstring errorText;
    };

    ResultStoreServices() = default;
    virtual ~ResultStoreServices() = default;
    ResultStoreServices(const ResultStoreServices&) = delete;
    ResultStoreServices& operator=(const ResultStoreServices&) = delete;

    // The link queue: a copy of the item (null when unknown), writing back a
    // copy's counts, and filing an item (phase 1 download, 2 parse).
    virtual std::unique_ptr<ZK_JOB> GetItemCopy(std::uint32_t id);
    virtual void UpdateItem(const ZK_JOB& copy);
    virtual void MarkItemStatus(std::uint32_t id, int phase, bool finished, bool redirected);

    // The monitor hub's result counter, which also flags the results limit
    // for the core.
    virtual void OnResultAdded();
    virtual void OnResultRemoved();

    // What scripts may ask of the engine (queue a link, ignore a domain, run
    // a command). Here: nothing is reached.
    virtual ScriptActions& GetScriptActions();

    // Runs the script over a new result, its page text and URL, in a
    // ScriptHost with GetScriptActions.
    virtual ScriptVerdict RunScriptFilter(const std::wstring& script, const ResultFields& fields,
                                          const std::wstring& document, const std::wstring& url);
    // A script filter failed with an error: stop the run and show the message
    // under the title "JScript Error". Here: shown as an error popup.
    virtual void OnScriptFilterFailed(const std::wstring& message);
};

// The installed services, or the answers of the base.
ResultStoreServices& GetResultStoreServices();
// Null uninstalls.
void SetResultStoreServices(ResultStoreServices* services);
