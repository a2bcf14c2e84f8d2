/*
 * Forwards to the global protocol manager and search engines, so callers need only these two
 * declarations.
 */
#include "processing/PendingSubsystems.h"

#include "filters/CNewProtocolManager.h"
#include "filters/CSearchEngines.h"

std::wstring TranslateProtocolUrl(const std::wstring& url)
{
    return theProtocolManager.TranslateUrl(url);
}

std::wstring BuildSearchRequestUrl(const std::wstring& url)
{
    return theSearchEngines.BuildRequestUrl(url);
}
