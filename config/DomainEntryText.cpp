#include "config/DomainEntryText.h"

#include "foundation/UrlHelpers.h"
#include "platform/Locale.h"

std::optional<std::wstring> HostOfDomainText(std::wstring_view text)
{
    if (text.empty() || text.find_first_of(L" \t\r\n%@:/\\") != std::wstring_view::npos)
        return std::nullopt;
    const std::wstring lower = platform::ToLower(text);
    std::wstring host;
    if (!GetUrlHost(L"http://" + lower + L"/index.html", host) || host != lower)
        return std::nullopt;
    return host;
}

std::optional<std::wstring> HostOfSiteText(std::wstring_view text)
{
    if (const std::size_t scheme = text.find(L"://"); scheme != std::wstring_view::npos)
        text.remove_prefix(scheme + 3);
    return HostOfDomainText(text.substr(0, text.find(L'/')));
}
