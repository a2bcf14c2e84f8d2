#pragma once
// One libcurl easy handle, reused for every request of its download object,
// and the one place that sets a request's options: the shared cookie store,
// the allowed protocols (http, https, ftp, file), no redirect following
// (redirects go to the owner), a connect time-out, a size cap, verified TLS
// peers, no signals. The handle's connections survive from one request to the
// next.
//
// Used only on the thread that drives the transfer; the sink is called there.
#include "engine/CurlResolveList.h"

#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What one request sends.
struct EasyRequestOptions
{
    std::string url;                  // as sent (see ToRequestUrl)
    std::vector<std::string> headers; // "Name: value", in order
    std::optional<std::string> proxy; // nothing: libcurl's environment; empty: none
    std::string user;                 // with a user, Basic credentials are sent
    std::string password;
    long connectTimeoutSeconds = 30;
    curl_off_t maxBytes = 0; // a body declared larger fails at once; 0: none
};

// Where the transfer's bytes go; answering false stops the transfer.
class TransferSink
{
public:
    // One header line with its line ending.
    virtual bool OnHeaderLine(std::string_view line) = 0;
    // Body bytes, already decoded from any content encoding.
    virtual bool OnBodyBytes(std::string_view bytes) = 0;

protected:
    ~TransferSink() = default;
};

class CurlEasyRequest
{
public:
    CurlEasyRequest();
    ~CurlEasyRequest();
    CurlEasyRequest(const CurlEasyRequest&) = delete;
    CurlEasyRequest& operator=(const CurlEasyRequest&) = delete;

    CURL* Handle() const { return m_easy; }

    // Sets every option for the next transfer; those of the last one are
    // forgotten. False when there is no handle or an option is refused.
    bool Prepare(const EasyRequestOptions& options, TransferSink& sink);

private:
    static size_t HeaderCallback(char* data, size_t size, size_t count, void* sink);
    static size_t WriteCallback(char* data, size_t size, size_t count, void* sink);

    CURL* m_easy = nullptr;
    curl_slist* m_headers = nullptr;
    std::shared_ptr<const CurlResolveList> m_resolve; // in use by the handle
    bool m_cookiesOn = false;
};
