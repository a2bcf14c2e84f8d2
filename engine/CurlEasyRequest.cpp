#include "engine/CurlEasyRequest.h"

#include "engine/CurlCookieShare.h"
#include "foundation/CurlGlobal.h"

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
    curl_easy_reset(m_easy);
    curl_slist_free_all(m_headers);
    m_headers = nullptr;
    for (const std::string& header : options.headers) {
        curl_slist* const longer = curl_slist_append(m_headers, header.c_str());
        if (!longer)
            return false;
        m_headers = longer;
    }

    bool ok = curl_easy_setopt(m_easy, CURLOPT_URL, options.url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https,ftp,file") == CURLE_OK;
    curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);
    curl_easy_setopt(m_easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(m_easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(m_easy, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (options.maxBytes > 0)
        curl_easy_setopt(m_easy, CURLOPT_MAXFILESIZE_LARGE, options.maxBytes);
    if (CURLSH* const share = SharedDownloadCookies())
        curl_easy_setopt(m_easy, CURLOPT_SHARE, share);
    curl_easy_setopt(m_easy, CURLOPT_COOKIEFILE, ""); // cookies on, kept in memory
    if (options.proxy)
        curl_easy_setopt(m_easy, CURLOPT_PROXY, options.proxy->c_str());
    if (!options.user.empty()) {
        curl_easy_setopt(m_easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(m_easy, CURLOPT_USERNAME, options.user.c_str());
        curl_easy_setopt(m_easy, CURLOPT_PASSWORD, options.password.c_str());
    }
    curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &CurlEasyRequest::HeaderCallback);
    curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, &sink);
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &CurlEasyRequest::WriteCallback);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, &sink);
    return ok;
}
