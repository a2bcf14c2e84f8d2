#include "engine/PendingCoreCalls.h"

void ReloadContentTypeFilter() {}

CFilterUserAgent* GetUserAgentFilter()
{
    return nullptr;
}

void ReloadUserAgentFilter() {}
