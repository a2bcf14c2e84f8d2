/*
 * Forwards core calls to the global content-type and user-agent filters: each reload makes that
 * filter read its settings again, and the getter returns the global filter's address.
 */
#include "engine/PendingCoreCalls.h"

#include "filters/CContentTypeFilter.h"
#include "filters/CFilterUserAgent.h"

void ReloadContentTypeFilter()
{
    theContentTypeFilter.LoadSettings();
}

CFilterUserAgent* GetUserAgentFilter()
{
    return &theFilterUserAgent;
}

void ReloadUserAgentFilter()
{
    theFilterUserAgent.LoadSettings();
}
