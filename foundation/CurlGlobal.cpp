/*
 * Runs libcurl's global set-up once per process and hands every later caller the remembered
 * outcome.
 */
#include "foundation/CurlGlobal.h"

#include <curl/curl.h>

#include <mutex>

bool EnsureCurlGlobalInit()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ready;
}
