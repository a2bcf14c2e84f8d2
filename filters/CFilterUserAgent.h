#pragma once
// Chooses the user-agent text of each request ("MaskUserAgent"): none, one
// fixed text (the predefined agent "UA_PredefinedMaskSIDX" or the custom
// "UA_CustomUserAgentString"), or an agent of the random pool ("UA_RandomMask")
// that stays the same for each server for the rest of the program's life.
//
// "None" leaves the request's agent as the download object set it, so such a
// request sends the download object's own default agent; an empty fixed text
// or an empty pool does the same, so no request goes out with an empty
// User-Agent line.
//
// A server is told apart by its host name: the address text may be a host
// ("www.example.com", "192.0.2.1") or a URL or origin
// ("http://www.example.com:8080"), whose host is taken; case does not count.
//
// Threads: GetUserAgent runs on the download threads; the loaders on the UI
// thread at start-up and the settings load on the core's thread at the start
// of a run. Every operation takes the lock; settings and pool are replaced
// as a whole.
#include "foundation/CSectionDebug.h"

#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CFilterUserAgent
{
public:
    enum Mode
    {
        kModeNone = 0,
        kModeRandom = 1,
        kModeFixed = 2,
    };

    CFilterUserAgent();
    CFilterUserAgent(const CFilterUserAgent&) = delete;
    CFilterUserAgent& operator=(const CFilterUserAgent&) = delete;

    void LoadSettings();
    // The pool becomes the type "R" agents of "UserAgents.xml" (UTF-8 bytes).
    // False, and the pool kept as it was, when the text is not such a file.
    bool LoadAgents(std::string_view xml);
    // Sets agent for a request to the server, or leaves it unchanged.
    void GetUserAgent(std::wstring_view serverAddress, std::wstring& agent);
    // A uniformly chosen index into the pool; 0 for a pool of one or none.
    int PickRandomIndex();

private:
    static std::wstring HostOf(std::wstring_view serverAddress);

    mutable CSectionDebug m_cs{L"CFilterUserAgent::m_cs"};
    Mode m_mode = kModeNone;
    std::wstring m_fixed;
    std::vector<std::wstring> m_pool;
    std::unordered_map<std::wstring, std::size_t> m_choices; // host -> pool index
    std::mt19937 m_random;
};

extern CFilterUserAgent theFilterUserAgent;
