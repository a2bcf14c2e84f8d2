/*
 * Applies the core's requests on its own thread, one event at a time, by calling into
 * CZelkMainCore. Once the core is exiting, every event is dropped.
 */
#include "engine/CZelkCoreManagement.h"

#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "engine/PendingCoreCalls.h"

CZelkCoreManagement::CZelkCoreManagement(CreateKey key, CZelkMainCore& core)
    : CZelkEventsManager(key), m_core(core)
{
}

bool CZelkCoreManagement::OnEvent(std::uint32_t type, std::int32_t value)
{
    if (m_core.m_exiting)
        return true;
    switch (type) {
    case kEventApplySettings:
        m_core.ApplyProjectSettings(value != 0);
        break;
    case kEventThreadLimits:
        m_core.ApplyThreadLimits();
        break;
    case kEventReload:
        m_core.m_reloadQueued = false; // a reload asked for from now on needs its own event
        if (m_core.IsReloading() || !m_core.ReloadDownloadQueue())
            m_core.InitiateReloadQueueRetry();
        break;
    case kEventIgnoreList:
        m_core.GetQueue().ApplyIgnoreList();
        break;
    case kEventBlockList:
        m_core.GetQueue().ApplyBlockList();
        break;
    case kEventReloadRetry:
        // A retry that is refused or busy again goes to the core's delayed reload, not to another
        // immediate retry.
        if (m_core.IsReloading() || !m_core.ReloadDownloadQueue())
            m_core.RequestDelayedReload();
        break;
    default:
        break;
    }
    return true;
}
