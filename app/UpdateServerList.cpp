/*
 * Builds the ordered update-server list. Addresses are filtered by scheme and host, made to end in
 * "/" and stripped of repeats, and the last server that worked is moved to the front.
 * BuildUpdateServerList also resets the stored server settings and saves them before it reads the
 * override.
 */
#include "app/UpdateServerList.h"

#include "app/ProgramKey.h"
#include "foundation/GlobalSettings.h"
#include "foundation/RegistryAccess.h"
#include "foundation/UrlHelpers.h"
#include "platform/TextCodec.h"

#include <UpdateService.h>

#include <algorithm>
#include <arpa/inet.h>

namespace {

bool IsLoopbackAddress(const std::wstring& host)
{
    in_addr address{};
    return inet_pton(AF_INET, ToUtf8(host).c_str(), &address) == 1 &&
           (ntohl(address.s_addr) >> 24) == 127;
}

} // namespace

bool IsAcceptedUpdateServer(std::wstring_view address)
{
    std::wstring scheme;
    std::wstring host;
    if (!GetUrlScheme(address, scheme) || !GetUrlHost(address, host) || host.empty())
        return false;
    // ASCII-only lowering, so "HTTPS" and "Https" are taken as https.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](wchar_t c) { return c >= L'A' && c <= L'Z' ? c + 32 : c; });
    return scheme == L"https" || (scheme == L"http" && IsLoopbackAddress(host));
}

std::vector<std::wstring> ParseUpdateServers(std::wstring_view text)
{
    std::vector<std::wstring> servers;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring_view::npos)
            end = text.size();
        std::wstring line(text.substr(start, end - start));
        start = end + 1;
        // Trailing CR and spaces are removed, then leading spaces; tabs are not trimmed.
        while (!line.empty() && (line.back() == L'\r' || line.back() == L' '))
            line.pop_back();
        line.erase(0, line.find_first_not_of(L' '));
        if (!IsAcceptedUpdateServer(line))
            continue;
        if (!line.ends_with(L'/'))
            line += L'/';
        if (std::find(servers.begin(), servers.end(), line) == servers.end())
            servers.push_back(std::move(line));
    }
    return servers;
}

std::vector<std::wstring> BuildUpdateServerList()
{
    // The last good server is read first because the next lines clear it and save.
    const std::wstring lastGood = theAppSettings.GetScrambledString(L"LastGoodServer");
    theAppSettings.SetScrambledString(L"LastGoodServer", L"");
    theAppSettings.SetScrambledString(L"UpdateServers", kBuiltinUpdateServers);
    SaveAppSettings();

    // Starts as the build's list, so there is a list to parse when the read supplies nothing.
    std::wstring listed = kBuiltinUpdateServers;
    RegReadUserString(kProgramKey, L"UpdateServers", listed);
    std::vector<std::wstring> servers = ParseUpdateServers(listed);
    if (const auto good = std::find(servers.begin(), servers.end(), lastGood);
        !lastGood.empty() && good != servers.end())
        std::rotate(servers.begin(), good, good + 1);
    return servers;
}
