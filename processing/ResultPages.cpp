/*
 * Selects and updates the queue items of result pages through the result store services. Those
 * services hand out item copies, so a change takes effect only once UpdateItem writes it back. A
 * page whose item cannot be fetched is skipped, or makes SendPageBack return false.
 */
#include "processing/ResultPages.h"

#include "foundation/UrlHelpers.h"
#include "platform/Locale.h"
#include "processing/ResultStoreServices.h"

#include <algorithm>

namespace {

std::wstring HostOf(const std::wstring& url)
{
    std::wstring host;
    GetUrlHost(url, host);
    return host;
}

} // namespace

PageSet PagesOnSameDomains(const PageSet& candidates, const PageSet& selected)
{
    auto& services = GetResultStoreServices();
    // Collects the domain hashes of the selected pages whose items exist.
    std::unordered_set<std::uint32_t> domains;
    for (std::uint32_t page : selected) {
        if (const auto job = services.GetItemCopy(page))
            domains.insert(job->dom_id);
    }
    PageSet chosen;
    // When no selected page has an item, no candidate can share its domain.
    if (domains.empty())
        return chosen;
    for (std::uint32_t page : candidates) {
        const auto job = services.GetItemCopy(page);
        if (job && domains.contains(job->dom_id))
            chosen.insert(page);
    }
    return chosen;
}

PageSet PagesUnderPrefix(const PageSet& candidates, const std::wstring& urlPrefix)
{
    PageSet chosen;
    if (urlPrefix.empty())
        return chosen;
    // Both the prefix and each page URL are lower-cased, so the prefix test ignores case.
    const std::wstring prefix = platform::ToLower(urlPrefix);
    // The host must match too: "http://a.com" is no prefix of a page on
    // "a.com.example.org".
    const std::wstring host = HostOf(prefix);
    auto& services = GetResultStoreServices();
    for (std::uint32_t page : candidates) {
        const auto job = services.GetItemCopy(page);
        // A page needs both the prefix and the same host as the prefix.
        if (job && platform::ToLower(job->url).starts_with(prefix) && HostOf(job->url) == host)
            chosen.insert(page);
    }
    return chosen;
}

void LowerAddedResults(const std::unordered_map<std::uint32_t, int>& removedPerPage)
{
    auto& services = GetResultStoreServices();
    for (const auto& [page, removed] : removedPerPage) {
        auto job = services.GetItemCopy(page);
        if (!job)
            continue;
        // The count never drops below zero: 3 added results with 5 removed leave 0.
        job->i_ures = std::max(0, job->i_ures - removed);
        services.UpdateItem(*job);
    }
}

bool SendPageBack(std::uint32_t page)
{
    auto& services = GetResultStoreServices();
    auto job = services.GetItemCopy(page);
    if (!job)
        return false;
    // Both counters are cleared and written back before the status is set.
    job->i_lnk = 0;
    job->i_res = 0;
    services.UpdateItem(*job);
    services.MarkItemStatus(job->id, 1, false, false);
    return true;
}
