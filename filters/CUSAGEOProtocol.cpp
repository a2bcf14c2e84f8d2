/*
 * Translates "usageo" people-search URLs to the service's address and marks their download to
 * follow redirects. The service's url and partner are read fresh on each translation.
 */
#include "filters/CUSAGEOProtocol.h"

#include "engine/DOWNLOAD_REQUEST.h"
#include "filters/PeopleSearchService.h"

namespace {

constexpr std::wstring_view kQueryStart = L"usageo://bsearch";

} // namespace

CUSAGEOProtocol::CUSAGEOProtocol()
{
    m_schemes.push_back(L"usageo");
}

std::wstring CUSAGEOProtocol::TranslateUrl(std::wstring_view url) const
{
    const PeopleSearchService service = GetPeopleSearchService();
    std::wstring address;
    for (std::size_t at; (at = url.find(kQueryStart)) != std::wstring_view::npos;) {
        address.append(url.substr(0, at));
        address += service.url;
        url.remove_prefix(at + kQueryStart.size());
    }
    address.append(url);
    return address + L"&FormName=Listing&EmailSearch=1&from=" + service.partner + L"&locale=" +
           service.partner;
}

std::wstring CUSAGEOProtocol::PrepareDownload(std::wstring_view url,
                                              DOWNLOAD_REQUEST& request) const
{
    // Set on every request, whatever the translation gives.
    request.followSilently = true;
    return TranslateUrl(url);
}
