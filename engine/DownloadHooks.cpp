/*
 * Thin forwarders from the download code to the global user-agent filter, the content-type filter
 * and the protocol manager, so download code needs none of their headers.
 */
#include "engine/DownloadHooks.h"

#include "filters/CContentTypeFilter.h"
#include "filters/CFilterUserAgent.h"
#include "filters/CNewProtocolManager.h"

void ChooseUserAgent(CFilterUserAgent* filter, std::wstring_view serverAddress,
                     std::wstring& userAgent)
{
    if (filter)
        filter->GetUserAgent(serverAddress, userAgent);
}

bool IsContentTypeAllowed(std::wstring_view responseHeaders, std::wstring& contentType)
{
    return theContentTypeFilter.IsAllowed(responseHeaders, contentType);
}

std::wstring PrepareDownload(std::wstring_view itemUrl, DOWNLOAD_REQUEST& request)
{
    std::wstring address = theProtocolManager.PrepareDownload(itemUrl, request);
    // The manager answers the item's own URL when it has nothing to change. That case becomes an
    // empty string, which callers read as "download the URL as it is".
    return address == itemUrl ? std::wstring() : address;
}

void ConvertDocument(std::string& bytes, std::wstring_view itemUrl)
{
    theProtocolManager.ConvertDocument(bytes, itemUrl);
}

bool ProcessDocument(std::wstring& text, std::wstring_view itemUrl, std::wstring_view finalUrl)
{
    return theProtocolManager.ProcessDocument(text, itemUrl, finalUrl) != 0;
}
