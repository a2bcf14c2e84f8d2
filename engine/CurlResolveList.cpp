/*
 * Holds resolve entries as a libcurl string list and publishes one shared list under a lock.
 * Readers get a shared_ptr, so a replaced list lives on until the last request holding it lets go.
 */
#include "engine/CurlResolveList.h"

#include "foundation/CSectionDebug.h"

#include <mutex>

namespace {

CSectionDebug g_lock{L"CurlResolveList"};
std::shared_ptr<const CurlResolveList> g_list;

} // namespace

CurlResolveList::CurlResolveList(const std::vector<std::string>& entries)
{
    for (const std::string& entry : entries) {
        // A failed append returns null, so that entry is dropped and the list built so far is
        // kept.
        if (curl_slist* const longer = curl_slist_append(m_entries, entry.c_str()))
            m_entries = longer;
    }
}

CurlResolveList::~CurlResolveList()
{
    curl_slist_free_all(m_entries);
}

void SetCurlResolveList(const std::vector<std::string>& entries)
{
    auto list = entries.empty() ? nullptr : std::make_shared<const CurlResolveList>(entries);
    std::scoped_lock lock(g_lock);
    // The old list leaves through `list`, which is destroyed after the lock has been released.
    g_list.swap(list);
}

std::shared_ptr<const CurlResolveList> GetCurlResolveList()
{
    std::scoped_lock lock(g_lock);
    return g_list;
}
