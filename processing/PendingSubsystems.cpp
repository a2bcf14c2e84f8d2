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

void StripTagsExcept(std::wstring& /*text*/, const std::wstring& /*keptTags*/) {}

void HtmlToText(std::wstring& /*text*/) {}

void CrLfToSpaces(std::wstring& /*text*/) {}

std::wstring DecodeHtmlEntities(const std::wstring& text, bool /*namedOnly*/)
{
    return text;
}

void UrlDecode(std::wstring& /*text*/, std::uint32_t /*codePage*/) {}

std::wstring GetBaseHref(const std::wstring& /*page*/)
{
    return {};
}

std::uint32_t GetDomainHash(const std::wstring& /*url*/, int /*labels*/)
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
