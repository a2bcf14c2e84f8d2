#pragma once
// The "usageo" scheme: a people-search query written as
// "usageo://bsearch?FirstName=&LastName=ka&City=Austin&State=TX" is sent to
// the people-search service's address with the form's fixed fields after
// it; the result page goes on unchanged. Redirects are followed inside the
// one download. No state; any thread.
#include "filters/CProtocolFilter.h"

class CUSAGEOProtocol : public CProtocolFilter
{
public:
    CUSAGEOProtocol();

    // "usageo://bsearch" (in exactly that case) becomes the service's
    // address; "&FormName=Listing&EmailSearch=1&from=<partner>&locale=
    // <partner>" is appended to every URL, an empty one too.
    std::wstring TranslateUrl(std::wstring_view url) const override;
    std::wstring PrepareDownload(std::wstring_view url, DOWNLOAD_REQUEST& request) const override;
};
