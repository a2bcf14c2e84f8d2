#include "processing/PendingSubsystems.h"

#include "filters/CNewProtocolManager.h"
#include "filters/CSearchEngines.h"

bool RunResultScript(const std::wstring& /*script*/, const std::wstring& /*result*/,
                     std::wstring& /*output*/)
{
    return false;
}

std::wstring TranslateProtocolUrl(const std::wstring& url)
{
    return theProtocolManager.TranslateUrl(url);
}

std::wstring BuildSearchRequestUrl(const std::wstring& url)
{
    return theSearchEngines.BuildRequestUrl(url);
}
