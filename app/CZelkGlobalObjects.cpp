/*
 * Ties the creation and teardown of EngineGlobals to this object's lifetime.
 */
#include "app/CZelkGlobalObjects.h"

#include "engine/EngineGlobals.h"

#include <unistd.h>

CZelkGlobalObjects::CZelkGlobalObjects()
{
    EngineGlobals::Create();
}

CZelkGlobalObjects::~CZelkGlobalObjects()
{
    // When Destroy returns false, the process ends with code 0 and skips every remaining
    // destructor and atexit handler.
    if (!EngineGlobals::Destroy())
        ::_exit(0);
}

CZelkQueueBase& CZelkGlobalObjects::Queue()
{
    return *EngineGlobals::GetQueue();
}
