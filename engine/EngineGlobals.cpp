/*
 * Creates and ends the engine's long-lived objects in a fixed order through EngineGlobals. The
 * queue pointer serves as the created flag: Create refuses while it is set, and Destroy does
 * nothing while it is null.
 */
#include "engine/EngineGlobals.h"

#include "engine/CTransportIMoniker.h"
#include "engine/CZelkManagerBase.h"
#include "engine/CZelkQueueBase.h"
#include "engine/QueueStoreServices.h"
#include "foundation/CurlGlobal.h"

#include <memory>

namespace {

// Null pointers until Create: nothing here runs before main.
struct Objects
{
    std::unique_ptr<CZelkQueueBase> queue;
    std::unique_ptr<QueueStoreServices> services;
};

Objects theObjects;

} // namespace

bool EngineGlobals::Create(const CZelkMainCore::SlotFactory& makeSlot)
{
    if (theObjects.queue)
        return false;
    EnsureCurlGlobalInit();
    theObjects.queue = std::make_unique<CZelkQueueBase>();
    theObjects.services = std::make_unique<QueueStoreServices>(*theObjects.queue);
    SetResultStoreServices(theObjects.services.get());
    CZelkQueueBase* queue = theObjects.queue.get();
    // The default factory keeps a raw queue pointer. That works because Destroy ends the core, and
    // its slots with it, before the queue is reset.
    const CZelkMainCore::SlotFactory downloadSlots = [queue](int /*index*/) {
        return CTransportIMoniker::CreateOwned(L"Moniker", queue);
    };
    CZelkMainCore::CreateInstance(*queue, makeSlot ? makeSlot : downloadSlots);
    return true;
}

bool EngineGlobals::Destroy()
{
    if (!theObjects.queue)
        return true;
    if (CZelkMainCore* core = CZelkMainCore::GetInstance()) {
        // When the core is not yet exiting, Destroy stops here and returns false, leaving every
        // object in place.
        if (!core->Exiting())
            return false;
        CZelkMainCore::DestroyInstance();
    }
    // Unregistered before being freed, so the result stores no longer point at the services once
    // they go.
    SetResultStoreServices(nullptr);
    theObjects.services.reset();
    theZelkManager.DeleteAll();
    theZelkManager.FreeParserDlls();
    theObjects.queue.reset();
    return true;
}

CZelkQueueBase* EngineGlobals::GetQueue()
{
    return theObjects.queue.get();
}
