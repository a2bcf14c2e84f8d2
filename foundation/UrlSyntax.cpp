#include "foundation/UrlSyntax.h"

namespace {

constexpr auto npos = std::wstring_view::npos;

// find_first_of for the few ASCII delimiters asked here, one test per
// character: the library's walks the set for every character, and every
// found link passes here twice.
template <wchar_t... Set>
std::size_t FindFirstOf(std::wstring_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (((c == Set) || ...))
            return i;
    }
    return npos;
}

bool IsValidPort(std::wstring_view port)
{
    if (port.size() < 2 || port.size() > 5)
        return false;
    unsigned value = 0;
    for (wchar_t c : port) {
        if (c < L'0' || c > L'9')
            return false;
        value = value * 10 + static_cast<unsigned>(c - L'0');
    }
    return value >= 1 && value <= 65535;
}

// "host:port" of an authority: what follows a user-info '@', so that a
// password's ':' is not taken for the port's.
std::wstring_view HostAndPort(std::wstring_view authority)
{
    const std::size_t at = authority.rfind(L'@');
    return at == npos ? authority : authority.substr(at + 1);
}

} // namespace

bool CheckUrlSyntax(std::wstring_view text, bool schemeRequired)
{
    if (text.empty())
        return false;
    const std::size_t schemeEnd = text.find(L"://");
    const bool hasScheme = schemeEnd != npos;
    if (!hasScheme && schemeRequired)
        return false;
    if (hasScheme && (schemeEnd < 3 || schemeEnd >= 33))
        return false;
    const std::size_t query = FindFirstOf<L'?', L'#'>(text);
    if (hasScheme && query < schemeEnd)
        return false;

    const std::size_t hostStart = hasScheme ? schemeEnd + 3 : 0;
    std::wstring_view authority = text.substr(hostStart);
    authority = authority.substr(0, FindFirstOf<L'/', L'?', L'#'>(authority));
    if (!hasScheme)
        return authority.find(L':') == npos;

    const std::wstring_view hostPort = HostAndPort(authority);
    std::size_t searchFrom = 0;
    if (hostPort.starts_with(L'[')) {
        const std::size_t close = hostPort.find(L']');
        if (close == npos)
            return false;
        searchFrom = close + 1;
    }
    const std::size_t colon = hostPort.find(L':', searchFrom);
    return colon == npos || IsValidPort(hostPort.substr(colon + 1));
}
