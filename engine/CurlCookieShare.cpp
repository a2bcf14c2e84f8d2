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
    return data >= 0 && data < CURL_LOCK_DATA_LAST ? &share->locks[data] : nullptr;
}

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
    if (!share->handle)
        return share;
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
