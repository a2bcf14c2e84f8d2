#pragma once
// The "search" scheme: a search URL is downloaded from the engine's real
// request address (redirects followed inside the one download), and the
// result page is replaced by a page of its result links and a NEXT link to
// the following search page. Works on theSearchEngines; any thread.
#include "filters/CProtocolFilter.h"

class CSearchProtocol : public CProtocolFilter
{
public:
    CSearchProtocol();

    std::wstring TranslateUrl(std::wstring_view url) const override;
    std::wstring PrepareDownload(std::wstring_view url, DOWNLOAD_REQUEST& request) const override;
    int ProcessDocument(std::wstring& text, std::wstring_view url,
                        std::wstring_view finalUrl) const override;
};
