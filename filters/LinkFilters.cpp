#include "filters/LinkFilters.h"

#include "engine/CZelkManagerBase.h"
#include "filters/CMakeFullPathFilter.h"
#include "filters/CMetaTagFilter.h"

#include <memory>

void RegisterLinkFilters()
{
    // Refused (the name is taken): the new object is released here.
    std::unique_ptr<CZelkFilterBase, ZelkRelease> absolutePaths(new CMakeFullPathFilter);
    theZelkManager.Register(absolutePaths);
    std::unique_ptr<CZelkFilterBase, ZelkRelease> meta(new CMetaTagFilter);
    theZelkManager.Register(meta);
}
