#pragma once
// The program's long-lived engine objects that the application makes, in
// one place so their order is fixed: the link queue, then the engine core
// (whose managers start their threads at once). They are made before the
// application object and ended after it, in the reverse order; ending the
// core stops and joins every engine thread.
//
// The objects of the headless library that need no making (the settings
// stores, the status words, the registry of named objects, the tables) are
// statics of their own files and outlive these. UI thread: main() holds one
// for the whole run (a test holds one around an application object).
#include <memory>

class CZelkQueueBase;

class CZelkGlobalObjects
{
public:
    CZelkGlobalObjects();
    ~CZelkGlobalObjects();
    CZelkGlobalObjects(const CZelkGlobalObjects&) = delete;
    CZelkGlobalObjects& operator=(const CZelkGlobalObjects&) = delete;

    CZelkQueueBase& Queue() { return *m_queue; }

private:
    std::unique_ptr<CZelkQueueBase> m_queue;
};
