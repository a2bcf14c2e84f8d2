/*
 * Builds the download request from a queue item, the slot's limits and the project settings. It
 * also decides from the item's scheme class and its referrer's class whether the item may be
 * fetched.
 */
#include "engine/SlotRequest.h"

#include "engine/CZelkQueueBase.h"
#include "engine/DownloadUrls.h"
#include "engine/UrlSchemeClass.h"
#include "foundation/CZelkSettings.h"
#include "foundation/UrlHelpers.h"
#include "foundation/UrlParts.h"

namespace {

// Either no parent or depth zero marks an item the user gave.
bool IsStartItem(const ZK_JOB& item)
{
    return item.parent == 0 || item.deep == 0;
}

} // namespace

DOWNLOAD_REQUEST MakeDownloadRequest(const ZK_JOB& item, const SlotLimits& limits,
                                     CZelkQueueBase* queue, const CZelkSettings& project)
{
    DOWNLOAD_REQUEST request;
    request.url = item.url;
    request.referrer = item.ref;
    request.sizeLimit = limits.sizeLimit;
    request.timeoutSeconds = limits.timeoutSeconds;
    request.userAgentFilter = limits.userAgentFilter;
    request.keepZeroBytes = true;
    // These values are fixed for every item: a budget of five redirects, not followed silently.
    request.redirectBudget = 5;
    request.followSilently = false;
    if (queue)
        request.proxy = queue->GetProxyString(item.proxy_index);
    if (project.GetBool(L"AuthBasicHTTP")) {
        const std::string start = UrlOrigin(ToRequestUrl(project.GetString(L"InitialUrl")));
        // Credentials go only when the item's origin equals the start URL's, and an empty start
        // origin sends them to no item.
        if (!start.empty() && UrlOrigin(ToRequestUrl(item.url)) == start) {
            request.login = project.GetString(L"AuthBasicLogin");
            request.password = project.GetString(L"AuthBasicPassword");
        }
    }
    return request;
}

bool MayDownload(const ZK_JOB& item)
{
    const SchemeClass kind = ClassOf(item.url);
    if (kind == SchemeClass::Web || kind == SchemeClass::Other)
        return true; // the download itself refuses what it cannot fetch
    return IsStartItem(item) || ClassOf(item.ref) == kind;
}
