#pragma once
// Stands in for the pseudo-URL registry for a scope: the URL helpers know
// "search" and "usageo" as schemes to download.
#include "foundation/UrlHelpers.h"
#include "platform/Locale.h"

class ScopedPseudoSchemes
{
public:
    ScopedPseudoSchemes()
    {
        SetKnownSchemeQuery([](std::wstring_view scheme) {
            return platform::EqualsNoCase(scheme, L"search") ||
                   platform::EqualsNoCase(scheme, L"usageo");
        });
    }
    ~ScopedPseudoSchemes() { SetKnownSchemeQuery(nullptr); }
    ScopedPseudoSchemes(const ScopedPseudoSchemes&) = delete;
    ScopedPseudoSchemes& operator=(const ScopedPseudoSchemes&) = delete;
};
