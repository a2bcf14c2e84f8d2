#include "app/CZelkGlobalObjects.h"

#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"

namespace {

// Seam: the download slots (the transport over libcurl) are their own piece
// of work. Until they land the core has no slot, so a run downloads nothing.
CZelkTransportBase* MakeDownloadSlot(int /*index*/)
{
    return nullptr;
}

} // namespace

CZelkGlobalObjects::CZelkGlobalObjects() : m_queue(std::make_unique<CZelkQueueBase>())
{
    CZelkMainCore::CreateInstance(*m_queue, MakeDownloadSlot);
}

CZelkGlobalObjects::~CZelkGlobalObjects()
{
    CZelkMainCore::DestroyInstance();
}
