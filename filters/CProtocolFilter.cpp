/*
 * The pass-through behaviour: both URL methods return url unchanged and ProcessDocument reports
 * kUnchanged, so the document goes on as downloaded.
 */
#include "filters/CProtocolFilter.h"

std::wstring CProtocolFilter::TranslateUrl(std::wstring_view url) const
{
    return std::wstring(url);
}

std::wstring CProtocolFilter::PrepareDownload(std::wstring_view url,
                                              DOWNLOAD_REQUEST& /*request*/) const
{
    return std::wstring(url);
}

int CProtocolFilter::ProcessDocument(std::wstring& /*text*/, std::wstring_view /*url*/,
                                     std::wstring_view /*finalUrl*/) const
{
    return kUnchanged;
}
