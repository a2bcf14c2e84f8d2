#pragma once
// The user's proxy texts, written the Windows way, as libcurl proxy URLs.
// Any thread; no state.
//
//   ""                         curl's own environment variables decide
//   "host:port"                that HTTP proxy for every request
//   "socks5://host:port"       as written (socks4 becomes socks4a and socks5
//                              socks5h, so names resolve at the proxy)
//   "http=h:p;https=h:p;socks=h:p"
//                              the entry of the request's scheme, else the
//                              socks entry (SOCKS4); none: no proxy
#include <optional>
#include <string>
#include <string_view>

// The proxy for a request whose URL has the scheme requestScheme ("http",
// "https", "ftp"). Nothing: leave libcurl's default (its environment
// variables); an empty text: connect directly.
std::optional<std::string> CurlProxyFor(std::wstring_view proxyText,
                                        std::string_view requestScheme);
