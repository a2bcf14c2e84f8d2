/*
 * Builds one libcurl share handle on first call, with one mutex per lock kind, sharing cookies and
 * the DNS cache. Callers add, erase and list its cookies through a short-lived easy handle joined
 * to it. MakeShare runs once, under the guarantee of a function-local static, and its result is
 * never deleted.
 */
#include "engine/CurlCookieShare.h"

#include "foundation/CurlGlobal.h"

#include <mutex>
#include <new>

namespace {

struct CookieShare
{
    CURLSH* handle = nullptr;
    std::mutex locks[CURL_LOCK_DATA_LAST];
};

std::mutex* LockOf(void* user, curl_lock_data data)
{
    auto* share = static_cast<CookieShare*>(user);
    // The lock kind indexes the array directly; a kind outside 0 to CURL_LOCK_DATA_LAST - 1 gets
    // no mutex, and the lock and unlock calls then do nothing.
    return data >= 0 && data < CURL_LOCK_DATA_LAST ? &share->locks[data] : nullptr;
}

// Takes the mutex exclusively whatever access libcurl asks for, so shared reads also run one at a
// time.
void Lock(CURL*, curl_lock_data data, curl_lock_access, void* user)
{
    if (std::mutex* lock = LockOf(user, data))
        lock->lock();
}

void Unlock(CURL*, curl_lock_data data, void* user)
{
    if (std::mutex* lock = LockOf(user, data))
        lock->unlock();
}

CookieShare* MakeShare()
{
    if (!EnsureCurlGlobalInit())
        return nullptr;
    // Never freed: downloads of any thread may still use it while the process ends.
    auto* share = new (std::nothrow) CookieShare;
    if (!share)
        return nullptr;
    share->handle = curl_share_init();
    // A share without a handle is still returned and kept, so SharedDownloadCookies answers null
    // for good and never retries.
    if (!share->handle)
        return share;
    // The share itself is the user data, which is how Lock and Unlock find their mutexes.
    curl_share_setopt(share->handle, CURLSHOPT_USERDATA, share);
    curl_share_setopt(share->handle, CURLSHOPT_LOCKFUNC, Lock);
    curl_share_setopt(share->handle, CURLSHOPT_UNLOCKFUNC, Unlock);
    curl_share_setopt(share->handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    curl_share_setopt(share->handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    return share;
}

} // namespace

CURLSH* SharedDownloadCookies()
{
    static CookieShare* const share = MakeShare();
    return share ? share->handle : nullptr;
}

namespace {

// An easy handle joined to the share, through which its cookie list is set
// and read; null without a share.
struct ShareHandle
{
    ShareHandle()
    {
        CURLSH* const share = SharedDownloadCookies();
        easy = share ? curl_easy_init() : nullptr;
        if (easy && curl_easy_setopt(easy, CURLOPT_SHARE, share) != CURLE_OK) {
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
    }
    ~ShareHandle()
    {
        if (easy)
            curl_easy_cleanup(easy);
    }
    ShareHandle(const ShareHandle&) = delete;
    ShareHandle& operator=(const ShareHandle&) = delete;

    CURL* easy = nullptr;
};

} // namespace

void AddSharedDownloadCookies(const std::vector<std::string>& netscapeLines)
{
    ShareHandle handle;
    if (!handle.easy)
        return;
    for (const std::string& line : netscapeLines) {
        // Only cookie-file lines: never the store's own commands ("ALL", "FLUSH", ...).
        if (line.find('\t') != std::string::npos)
            curl_easy_setopt(handle.easy, CURLOPT_COOKIELIST, line.c_str());
    }
}

void EmptySharedDownloadCookies()
{
    ShareHandle handle;
    if (handle.easy)
        curl_easy_setopt(handle.easy, CURLOPT_COOKIELIST, "ALL");
}

std::vector<std::string> SharedDownloadCookieLines()
{
    std::vector<std::string> lines;
    ShareHandle handle;
    curl_slist* list = nullptr;
    if (!handle.easy || curl_easy_getinfo(handle.easy, CURLINFO_COOKIELIST, &list) != CURLE_OK)
        return lines;
    // libcurl hands over a fresh list that the caller owns; each entry is copied before the list
    // is freed.
    for (const curl_slist* at = list; at; at = at->next)
        lines.emplace_back(at->data);
    curl_slist_free_all(list);
    return lines;
}
