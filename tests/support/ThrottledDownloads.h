#pragma once
// Downloads of one loopback URL through the slots' own download path (a low
// transport each, with its download object over libcurl), all held to one
// bandwidth limit, until Stop. A test reads the bytes they received from the
// monitor hub, which the limit reports every chunk to.
#include "engine/BANDWIDTH_LIMIT.h"
#include "platform/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CLowTransportIMoniker;
class EndRecorder;

class ThrottledDownloads
{
public:
    // timeoutSeconds: the idle time each download allows.
    ThrottledDownloads(BANDWIDTH_LIMIT& limit, const std::string& url, int count,
                       std::uint32_t timeoutSeconds = 30);
    // Stops what still runs and releases the transports.
    ~ThrottledDownloads();
    ThrottledDownloads(const ThrottledDownloads&) = delete;
    ThrottledDownloads& operator=(const ThrottledDownloads&) = delete;

    // Downloads that have ended so far.
    int Ended() const;
    // How each download ended, waiting up to withinMs for them all: S_OK for
    // a whole page, E_FAIL for one that has not ended.
    std::vector<HRESULT> Results(std::uint32_t withinMs);
    // Aborts every download and answers how each ended: E_ABORT for one that
    // ran until now. Each must end after the abort, even when the limit holds
    // it back (waited for up to the hang guard).
    std::vector<HRESULT> Stop();

private:
    std::vector<std::unique_ptr<EndRecorder>> m_owners;
    std::vector<CLowTransportIMoniker*> m_transports;
    bool m_stopped = false;
};
