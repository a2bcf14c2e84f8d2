#pragma once
// Hands a new filter to the named-object registry; when its name is taken
// the new object is released at once and the registered one keeps serving.
#include "engine/CZelkManagerBase.h"
#include "filters/CZelkFilterBase.h"

#include <memory>

inline void RegisterNamedFilter(CZelkFilterBase* created)
{
    std::unique_ptr<CZelkFilterBase, ZelkRelease> filter(created);
    theZelkManager.Register(filter);
}
