#pragma once
// The program's long-lived engine objects, made before the application
// object and ended after it, in the fixed order EngineGlobals keeps: libcurl,
// the link queue, the result stores' services, then the core with its fifty
// download slots (whose managers start their threads at once). Ending them
// stops and joins every engine thread.
//
// The objects of the headless library that need no making (the settings
// stores, the status words, the registry of named objects, the tables) are
// statics of their own files and outlive these. UI thread: main() holds one
// for the whole run (a test holds one around an application object).
class CZelkQueueBase;

class CZelkGlobalObjects
{
public:
    CZelkGlobalObjects();
    // When a parsing worker outlived the core's bounded end, the process ends
    // here through _exit: the objects it still uses cannot be destroyed.
    ~CZelkGlobalObjects();
    CZelkGlobalObjects(const CZelkGlobalObjects&) = delete;
    CZelkGlobalObjects& operator=(const CZelkGlobalObjects&) = delete;

    CZelkQueueBase& Queue();
};
