/*
 * Serves the "search" scheme through theSearchEngines, which builds the real request address from
 * a search URL and later builds the page that replaces the downloaded text. PrepareDownload and
 * ProcessDocument each translate the URL again, so nothing is kept between the download and the
 * processing.
 */
#include "filters/CSearchProtocol.h"

#include "engine/DOWNLOAD_REQUEST.h"
#include "filters/CSearchEngines.h"

CSearchProtocol::CSearchProtocol()
{
    m_schemes.push_back(L"search");
}

std::wstring CSearchProtocol::TranslateUrl(std::wstring_view url) const
{
    return theSearchEngines.BuildRequestUrl(url);
}

std::wstring CSearchProtocol::PrepareDownload(std::wstring_view url,
                                              DOWNLOAD_REQUEST& request) const
{
    std::wstring address = TranslateUrl(url);
    // An empty address leaves the request's redirect setting as it was.
    if (!address.empty())
        request.followSilently = true;
    return address;
}

int CSearchProtocol::ProcessDocument(std::wstring& text, std::wstring_view url,
                                     std::wstring_view finalUrl) const
{
    const std::wstring address = TranslateUrl(url);
    // Either value empty leaves the downloaded text as it is.
    if (url.empty() || address.empty())
        return kUnchanged;
    // Links are relative to where the page really came from.
    const std::wstring_view base = finalUrl.empty() ? std::wstring_view(address) : finalUrl;
    text = theSearchEngines.BuildResultPage(url, text, base);
    // On success the result is the new text's length.
    return static_cast<int>(text.size());
}
