#include "filters/LinkFilters.h"

#include "filters/CFilterLinksRes.h"
#include "filters/CMakeFullPathFilter.h"
#include "filters/CMetaTagFilter.h"
#include "filters/RegisterNamedFilter.h"

void RegisterLinkFilters()
{
    RegisterNamedFilter(new CFilterLinksRes);
    RegisterNamedFilter(new CMakeFullPathFilter);
    RegisterNamedFilter(new CMetaTagFilter);
}
