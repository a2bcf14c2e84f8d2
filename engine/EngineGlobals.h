#pragma once
// The engine's long-lived objects, made in one fixed order and ended in the
// reverse one, by explicit calls rather than by the order in which the
// program's files happen to be initialised.
//
// Objects whose constructors touch nothing else stay plain globals, built
// before main in any order: the three settings stores, the status words and
// the registry of named objects. Create then makes, in this order:
//   1. libcurl's global state (before any thread may use it);
//   2. the link queue;
//   3. the result stores' services, forwarding to that queue;
//   4. the core (CZelkMainCore::CreateInstance) with its download manager
//      and fifty slots (CTransportIMoniker), its parser manager and its management object, each
//      on its own thread; the parsers' found links go to the queue.
// The download error table and the HTML entity map are constant tables
// made on first use. The protocol registry, the search engines, the country
// data and the user-agent, MIME and content-type tables are not part of the
// engine yet.
//
// Destroy ends them in reverse: the core (every thread joined), the
// services, the registry's objects (released while everything they may
// touch still exists, so the registry's own static end finds it empty and
// the external parser libraries closed), then the queue.
//
// Threads: Create and Destroy on the UI thread (bench and tests: the main
// thread), once each, around everything else that uses the engine.
#include "engine/CZelkMainCore.h"

class CZelkQueueBase;

class EngineGlobals
{
public:
    // makeSlot makes each download slot; empty means the program's own,
    // which download over the network. False when the objects exist already
    // (nothing is made twice).
    static bool Create(const CZelkMainCore::SlotFactory& makeSlot = {});
    // False when parsing workers outlived the core's end: then nothing after
    // the core is destroyed, since those workers still use it, and the
    // caller ends the process with _exit, skipping static destruction.
    static bool Destroy();

    // Null before Create and after Destroy.
    static CZelkQueueBase* GetQueue();
};
