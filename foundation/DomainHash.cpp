#include "foundation/DomainHash.h"

#include "foundation/Checksums.h"
#include "foundation/UrlHelpers.h"

#include <string>

std::uint32_t GetDomainHash(std::wstring_view url, int labels)
{
    std::wstring host;
    if (!GetUrlHost(url, host))
        return 0;
    return GetHostDomainHash(host, labels);
}

std::uint32_t GetHostDomainHash(std::wstring_view host, int labels)
{
    return host.empty() ? 0 : Crc32OfText(LastHostLabels(host, labels));
}

std::wstring_view LastHostLabels(std::wstring_view host, int labels)
{
    // An address's numbers are no domain levels: 10.0.0.1 and 192.168.0.1
    // are different servers.
    const bool address = host.find_first_not_of(L"0123456789.") == std::wstring_view::npos;
    if (labels < 2 || address)
        return host;
    // Step back over `labels` dots; the label after the last one passed starts the domain.
    std::size_t cut = host.size();
    for (int dots = 0; dots < labels && cut != std::wstring_view::npos; ++dots)
        cut = cut == 0 ? std::wstring_view::npos : host.rfind(L'.', cut - 1);
    if (cut != std::wstring_view::npos)
        host.remove_prefix(cut + 1);
    return host;
}
