#pragma once
// A core set up for a run in a test: its own queue (its filters limit only
// what the test's project settings ask), scripted download slots (or the real
// ones, for loopback sites), the link-list parser as the project's parser, a
// notification recorder standing for the main window, and the global settings
// and status words reset. Run, Pause and Stop do what the main window's
// commands do. The destructor ends the core first, joining every thread it
// owns.
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "tests/support/LinkListParser.h"
#include "tests/support/NotifyRecorder.h"
#include "tests/support/ScriptedTransport.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class CoreRig
{
public:
    enum class Slots
    {
        Scripted, // downloads decided by script
        Real,     // CTransportIMoniker: real downloads
    };

    explicit CoreRig(int maxThreads = 1, Slots slots = Slots::Scripted);
    ~CoreRig();
    CoreRig(const CoreRig&) = delete;
    CoreRig& operator=(const CoreRig&) = delete;

    // Start items, in this order; their ids.
    void AddStart(std::initializer_list<std::wstring> urls);
    // A site: each page with the links on it.
    void AddPage(const std::wstring& url, std::vector<std::wstring> links);
    // count start items "<prefix>0", "<prefix>1", ... whose first download
    // is held and whose next one is an empty page; their URLs.
    std::vector<std::wstring> AddHeldStarts(const std::wstring& prefix, int count);

    void Run();
    void Pause();
    void Stop();
    // Ends the core and joins its threads; nothing reaches the recorder after.
    void EndCore();

    // A copy of the item of url; null when the queue has none.
    std::unique_ptr<ZK_JOB> Item(const std::wstring& url);

    NotifyRecorder notes;
    CZelkQueueBase queue;
    TransportScript script;
    LinkListParser parser; // the project's one parser
    std::unique_ptr<CZelkMainCore> core;
};
