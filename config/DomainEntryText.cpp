/*
 * Turns user text into a lower-case host by asking the URL parser for the host of a built link,
 * and accepts it only when the parser returns it unchanged.
 */
#include "config/DomainEntryText.h"

#include "foundation/UrlHelpers.h"
#include "platform/Locale.h"

std::optional<std::wstring> HostOfDomainText(std::wstring_view text)
{
    // These characters would end the host early or reshape the built link, so they are refused
    // before parsing.
    if (text.empty() || text.find_first_of(L" \t\r\n%@:/\\") != std::wstring_view::npos)
        return std::nullopt;
    const std::wstring lower = platform::ToLower(text);
    std::wstring host;
    // The comparison refuses any text whose parsed host differs from the lowered text itself.
    if (!GetUrlHost(L"http://" + lower + L"/index.html", host) || host != lower)
        return std::nullopt;
    return host;
}

std::optional<std::wstring> HostOfSiteText(std::wstring_view text)
{
    // Only the first "://" counts; text without one is taken to start with the host.
    if (const std::size_t scheme = text.find(L"://"); scheme != std::wstring_view::npos)
        text.remove_prefix(scheme + 3);
    // When there is no '/', find returns npos and the whole text is kept.
    text = text.substr(0, text.find(L'/'));
    // A port is no part of a domain: the lists match hosts on any port.
    if (const std::size_t colon = text.rfind(L':');
        colon != std::wstring_view::npos && colon + 1 < text.size() &&
        text.find_first_not_of(L"0123456789", colon + 1) == std::wstring_view::npos)
        text = text.substr(0, colon);
    return HostOfDomainText(text);
}
