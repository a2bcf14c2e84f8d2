/*
 * Performs one HTTP request on a fresh libcurl easy handle and returns the outcome in a
 * FetchResult. A Sink carrying the result and the body limit is passed to both callbacks, which
 * fill body and headers while curl_easy_perform runs. Fetch then reads the status and any redirect
 * target, and frees the handle and the header list.
 */
#include "tests/support/CurlFetch.h"

#include <strings.h>

namespace {

struct Sink
{
    FetchResult& result;
    std::size_t maxBodyBytes;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    // The chunk is appended before the limit is checked, so the body keeps the whole chunk that
    // crossed it. With a limit of 10 and a 16-byte chunk, body holds 16 bytes and the transfer
    // stops.
    sink->result.body.append(data, size * count);
    if (sink->maxBodyBytes && sink->result.body.size() >= sink->maxBodyBytes)
        return 0; // aborts the transfer with CURLE_WRITE_ERROR
    return size * count;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    std::string& headers = static_cast<Sink*>(user)->result.headers;
    const std::string line(data, size * count);
    // Each status line starts a new response, such as an interim one before the final one. Earlier
    // lines are dropped so that only the last block remains.
    if (line.rfind("HTTP/", 0) == 0)
        headers.clear();
    headers += line;
    return size * count;
}

} // namespace

std::string FetchResult::Header(const std::string& name) const
{
    std::size_t start = 0;
    while (start < headers.size()) {
        std::size_t end = headers.find("\r\n", start);
        if (end == std::string::npos)
            end = headers.size();
        const std::string line = headers.substr(start, end - start);
        const std::size_t colon = line.find(':');
        // A line matches when its first colon sits exactly at the name's length and the text
        // before it equals the name, ignoring case. For "Content-Type: text/html" and the name
        // "content-type", the colon is at 12 and the value is "text/html".
        if (colon == name.size() && ::strncasecmp(line.c_str(), name.c_str(), colon) == 0) {
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            return value;
        }
        // Steps over the CRLF. After the last line, start passes the end and the loop exits.
        start = end + 2;
    }
    return {};
}

FetchResult Fetch(const std::string& url, const FetchOptions& options)
{
    FetchResult result;
    Sink sink{result, options.maxBodyBytes};
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    for (const std::string& line : options.headers)
        headers = curl_slist_append(headers, line.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (!options.userPassword.empty())
        curl_easy_setopt(curl, CURLOPT_USERPWD, options.userPassword.c_str());
    if (options.post) {
        // The size is given explicitly so that a body containing zero bytes is sent whole. The
        // body is not copied, and it stays alive in options for the whole call.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(options.post->size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, options.post->data());
    }
    curl_blob trusted{const_cast<char*>(options.trustedPem.data()), options.trustedPem.size(),
                      CURL_BLOB_COPY};
    if (!options.trustedPem.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &trusted);

    const auto start = std::chrono::steady_clock::now();
    result.code = curl_easy_perform(curl);
    result.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    const char* redirect = nullptr;
    // No redirect option is set, so libcurl does not follow the redirect. It only reports where
    // the redirect points.
    if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect)
        result.redirectUrl = redirect;
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    return result;
}
