/*
 * Forwards the project's requests to the shared geography data, search-engine list and debug
 * monitor, adding the project's SELimit setting to search addresses; no function here keeps any
 * state of its own.
 */
#include "engine/PendingProjectCalls.h"

#include "engine/CDebugMonitor.h"
#include "filters/CSearchEngines.h"
#include "filters/CUsaGeoData.h"
#include "foundation/GlobalSettings.h"

std::wstring GetUsaStateCode(const std::wstring& stateName)
{
    std::wstring code;
    theUsaGeoData.GetStateCode(stateName, code);
    return code;
}

std::wstring BuildSearchStartUrl(int engineId, const std::wstring& phrase)
{
    // The project's limit of search results goes with every result page.
    const int limit = theProjectSettings.GetNumber(L"SELimit");
    // A zero or negative limit is passed on as 0.
    return theSearchEngines.BuildStartUrl(static_cast<std::uint32_t>(engineId), phrase,
                                          limit > 0 ? static_cast<std::uint32_t>(limit) : 0);
}

void ReloadResultsLimit()
{
    TheDebugMonitor().ReloadResultsLimit();
}
