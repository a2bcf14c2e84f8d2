#pragma once
// What the scripting object asks of the engine for a script: queue a link,
// ignore a domain, run a command of the run (329 Start, 330 Pause, 331 Stop).
// This base is the answer when no engine is attached: no link is taken and
// nothing happens. The engine's own (engine/QueueScriptActions) reaches the
// link queue and the core.
//
// Threads: called on the thread that runs the script (a parsing worker),
// with no lock of a result store held.
#include "engine/ZK_JOB.h"

#include <cstdint>
#include <memory>
#include <string>

class ScriptActions
{
public:
    ScriptActions() = default;
    virtual ~ScriptActions() = default;
    ScriptActions(const ScriptActions&) = delete;
    ScriptActions& operator=(const ScriptActions&) = delete;

    // Offers the item to the queue as waiting; true when the queue took it
    // (then item is empty).
    virtual bool AddLinkToQueue(std::unique_ptr<ZK_JOB>& item);
    // The URL's domain goes to the ignore list for scripts' reason.
    virtual void AddDomainToIgnoreList(const std::wstring& url);
    virtual void DoCommand(std::uint32_t commandId);
};
