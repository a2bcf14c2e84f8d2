/*
 * Keeps the single installable code-page-to-country lookup behind g_lock.
 */
#include "filters/CountryByCodePage.h"

#include "foundation/CSectionDebug.h"

#include <utility>

namespace {

CSectionDebug g_lock{L"CountryByCodePage"};
CountryByCodePageFn g_lookup;

} // namespace

std::wstring GetCountryNameByCodePage(std::uint32_t codePage)
{
    CountryByCodePageFn lookup;
    {
        // The lookup is copied under the lock and called outside it, so a slow lookup never blocks
        // a setter.
        std::scoped_lock lock(g_lock);
        lookup = g_lookup;
    }
    // Code page 0 never gets a country, whatever the lookup is.
    return lookup && codePage != 0 ? lookup(codePage) : std::wstring();
}

void SetCountryByCodePageLookup(CountryByCodePageFn lookup)
{
    std::scoped_lock lock(g_lock);
    g_lookup = std::move(lookup);
}
