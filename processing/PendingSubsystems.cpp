#include "processing/PendingSubsystems.h"

bool RunResultScript(const std::wstring& /*script*/, const std::wstring& /*result*/,
                     std::wstring& /*output*/)
{
    return false;
}

std::wstring TranslateProtocolUrl(const std::wstring& url)
{
    return url;
}

std::wstring BuildSearchRequestUrl(const std::wstring& /*url*/)
{
    return {};
}

void RegisterStandardFilters() {}
