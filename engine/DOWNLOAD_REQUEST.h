#pragma once
// What a download slot asks its low transport to fetch. The slot fills it for
// each queue item; the pseudo-URL protocols may change it before the start.
#include <cstdint>
#include <string>

class CFilterUserAgent;

struct DOWNLOAD_REQUEST
{
    std::wstring url;
    std::wstring login;        // HTTP Basic credentials; empty: none
    std::wstring password;
    std::wstring extraHeaders; // "{Name: value}{Name: value}"; empty: none
    std::wstring referrer;
    std::uint64_t sizeLimit = 0;       // bytes; 0: none
    bool keepZeroBytes = true;         // false turns every zero byte into a space
    std::uint32_t timeoutSeconds = 30; // idle time allowed
    std::int32_t redirectBudget = 5;   // how many redirects are reported to the slot
    CFilterUserAgent* userAgentFilter = nullptr;
    std::wstring proxy;                // empty: none
    bool followSilently = false;       // no redirect is reported at all
};
