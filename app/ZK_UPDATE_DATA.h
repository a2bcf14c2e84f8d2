#pragma once
// One data file of the start-up update and how far its update has come.
#include <cstddef>
#include <cstdint>
#include <string>

struct ZK_UPDATE_DATA
{
    // Kinds of data file, by the loader they go to.
    enum Kind : int
    {
        SearchEngines = 1,
        Schemes = 2,
        Countries = 3, // with the United States geography
        UserAgents = 4,
        ServerSettings = 5,
    };

    std::wstring fileName;        // on the servers and in the cache
    std::uint32_t statusText = 0; // string id shown while it loads
    int kind = 0;
    bool preferCache = false;       // the cached copy before the servers
    std::size_t serverIndex = 0;    // the server last asked
    bool cacheTried = false;        // the cached copy was used, missing or bad
    bool cacheAfterFailure = false; // the cache may serve once a download failed
    bool packed = true;             // signed, packed form (the only one taken)
    std::uint32_t version = 0;
};
