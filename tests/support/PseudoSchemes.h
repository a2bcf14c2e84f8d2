#pragma once
// The pseudo-URL registry's schemes for a scope, as the program installs
// them at start: the URL helpers know "search" and "usageo" as schemes to
// download.
#include "filters/CNewProtocolManager.h"
#include "foundation/UrlHelpers.h"

class ScopedPseudoSchemes
{
public:
    ScopedPseudoSchemes()
    {
        SetKnownSchemeQuery(&CNewProtocolManager::IsKnownScheme);
    }
    ~ScopedPseudoSchemes() { SetKnownSchemeQuery(nullptr); }
    ScopedPseudoSchemes(const ScopedPseudoSchemes&) = delete;
    ScopedPseudoSchemes& operator=(const ScopedPseudoSchemes&) = delete;
};
