#include "processing/PendingSubsystems.h"

int GetQueueItemCount()
{
    return 0;
}

bool OfferLinkToQueue(const ZK_JOB& /*parent*/, ZK_JOB /*item*/)
{
    return false;
}

CZelkClassBase* LookupNamedObject(const std::wstring& /*name*/)
{
    return nullptr;
}

std::uint32_t AddToResultStore(CZelkResultsBase& /*store*/, const std::vector<std::wstring>& /*fields*/,
                               std::uint32_t /*pageId*/, const std::wstring& /*text*/,
                               const std::wstring* /*url*/)
{
    return 0;
}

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
