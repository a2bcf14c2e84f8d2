#pragma once
// What a download slot asks for one queue item: the request record built from
// the item, the slot's limits and the project settings, and whether the item
// may be downloaded at all. Free functions without state; any thread.
#include "engine/DOWNLOAD_REQUEST.h"
#include "engine/ZK_JOB.h"

#include <cstdint>

class CFilterUserAgent;
class CZelkQueueBase;
class CZelkSettings;

struct SlotLimits
{
    std::uint64_t sizeLimit = 0;       // bytes; 0: none
    std::uint32_t timeoutSeconds = 30; // idle time allowed
    CFilterUserAgent* userAgentFilter = nullptr;
};

// The request for item. The proxy is the queue's text for the item's proxy
// index (none without a queue). Basic credentials ("AuthBasicLogin",
// "AuthBasicPassword") go only with "AuthBasicHTTP" on and only to the
// scheme, host and port of the project's start URL ("InitialUrl").
DOWNLOAD_REQUEST MakeDownloadRequest(const ZK_JOB& item, const SlotLimits& limits,
                                     CZelkQueueBase* queue, const CZelkSettings& project);

// A web page can never make the program read a local file or start a
// pseudo-URL protocol: a file: or pseudo-URL item is downloaded only when it
// is a start item (the user gave it) or was found on a page of the same kind
// (a local file, a page the program generated).
bool MayDownload(const ZK_JOB& item);
