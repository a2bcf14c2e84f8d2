/*
 * Wraps one easy handle. The constructor makes it once libcurl's global setup succeeds, Prepare
 * rewrites all options before each transfer, and two static callbacks pass header lines and body
 * bytes to the sink given to Prepare. The header list and the resolve list are kept as members
 * because the handle holds pointers to them until the next Prepare or destruction.
 */
#include "engine/CurlEasyRequest.h"

#include "engine/CurlCookieShare.h"
#include "foundation/CurlGlobal.h"

#include <algorithm>

CurlEasyRequest::CurlEasyRequest()
{
    if (EnsureCurlGlobalInit())
        m_easy = curl_easy_init();
}

CurlEasyRequest::~CurlEasyRequest()
{
    if (m_easy)
        curl_easy_cleanup(m_easy);
    curl_slist_free_all(m_headers);
}

size_t CurlEasyRequest::HeaderCallback(char* data, size_t size, size_t count, void* sink)
{
    const size_t bytes = size * count;
    // Answering any count other than bytes makes libcurl stop the transfer with a write error, so
    // a sink that refuses data ends the transfer.
    return static_cast<TransferSink*>(sink)->OnHeaderLine({data, bytes}) ? bytes : 0;
}

size_t CurlEasyRequest::WriteCallback(char* data, size_t size, size_t count, void* sink)
{
    const size_t bytes = size * count;
    return static_cast<TransferSink*>(sink)->OnBodyBytes({data, bytes}) ? bytes : 0;
}

bool CurlEasyRequest::Prepare(const EasyRequestOptions& options, TransferSink& sink)
{
    if (!m_easy)
        return false;
    curl_slist* headers = nullptr;
    for (const std::string& header : options.headers) {
        curl_slist* const longer = curl_slist_append(headers, header.c_str());
        // On failure the partial list is freed, and the handle keeps its earlier header list.
        if (!longer) {
            curl_slist_free_all(headers);
            return false;
        }
        headers = longer;
    }
    // The handle is pointed at the new list before the old one is freed, so it never holds a freed
    // list; with no headers the list is null, which drops any custom headers.
    curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, headers);
    curl_slist_free_all(m_headers);
    m_headers = headers;

    // Every option is set each time (no reset: libcurl 7.88 loses the cookie
    // setting's list on a reset), so nothing of the last request is left.
    bool ok = curl_easy_setopt(m_easy, CURLOPT_URL, options.url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https,ftp,file") == CURLE_OK;
    curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(m_easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(m_easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(m_easy, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // A negative cap becomes 0, which libcurl takes as no cap.
    curl_easy_setopt(m_easy, CURLOPT_MAXFILESIZE_LARGE, std::max<curl_off_t>(options.maxBytes, 0));
    m_resolve = GetCurlResolveList();
    curl_easy_setopt(m_easy, CURLOPT_RESOLVE, m_resolve ? m_resolve->Entries() : nullptr);
    // Done once per handle; if COOKIEFILE is refused, the next Prepare tries again.
    if (!m_cookiesOn) {
        if (CURLSH* const share = SharedDownloadCookies())
            curl_easy_setopt(m_easy, CURLOPT_SHARE, share);
        // Cookies on, kept in memory (in the shared store when there is one).
        m_cookiesOn = curl_easy_setopt(m_easy, CURLOPT_COOKIEFILE, "") == CURLE_OK;
    }
    // A null proxy returns to libcurl's default; an empty string turns proxying off.
    curl_easy_setopt(m_easy, CURLOPT_PROXY, options.proxy ? options.proxy->c_str() : nullptr);
    const bool credentials = !options.user.empty();
    curl_easy_setopt(m_easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl_easy_setopt(m_easy, CURLOPT_USERNAME, credentials ? options.user.c_str() : nullptr);
    curl_easy_setopt(m_easy, CURLOPT_PASSWORD, credentials ? options.password.c_str() : nullptr);
    curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &CurlEasyRequest::HeaderCallback);
    curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, &sink);
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &CurlEasyRequest::WriteCallback);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, &sink);
    return ok;
}
