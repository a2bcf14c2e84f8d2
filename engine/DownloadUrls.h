#pragma once
// The address work of one download: the bytes sent for a URL, where a
// redirect points, and which origin a URL belongs to. Free functions without
// state; any thread.
#include <string>
#include <string_view>

// The URL as sent: UTF-8, with spaces, control characters and every byte
// above 0x7F percent-escaped; escapes already present stay as they are.
std::string ToRequestUrl(std::wstring_view url);

// The absolute target of a Location header sent for base. A location with a
// scheme of its own ("mailto:x@example.com") is taken as it is; a relative one
// is resolved against base. Empty when it cannot be resolved.
std::string ResolveRedirectTarget(std::string_view base, std::string_view location);

// True for a target that is downloaded like a page: it has a ':' and begins
// with "http" in any case. Any other target becomes a one-link page.
bool IsHttpTarget(std::string_view target);

// "scheme://host:port" in lower case with the scheme's default port filled
// in; empty for a URL without a host or one that does not parse.
std::string UrlOrigin(std::string_view url);
