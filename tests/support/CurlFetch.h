#pragma once
// One request with libcurl's easy interface, for tests that need a plain
// client: redirects are reported, never followed; peers are verified. The
// handle and its connection are gone when Fetch returns.
#include "tests/support/HangGuard.h"

#include <curl/curl.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct FetchOptions
{
    std::chrono::milliseconds timeout{kHangGuard};
    std::string trustedPem;           // certificates to trust instead of the system's
    std::string userPassword;         // "user:password" for basic authentication
    std::vector<std::string> headers; // extra request lines, "Name: value"
    std::size_t maxBodyBytes = 0;     // stop after this many (0: no limit)
    std::optional<std::string> post;  // a POST with this body instead of a GET
};

struct FetchResult
{
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string headers; // the last response's header block
    std::string body;
    std::string redirectUrl; // where a redirect points, resolved
    std::chrono::milliseconds elapsed{0};

    // The first value of a response header; empty when absent.
    std::string Header(const std::string& name) const;
};

FetchResult Fetch(const std::string& url, const FetchOptions& options = {});
