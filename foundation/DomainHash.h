#pragma once
// The domain id of a URL: the key of queue items and of per-site counters in
// the filters. Free functions without state, called from any thread.
#include <cstdint>
#include <string_view>

// Crc32OfText of the URL's host (lower case) cut to its last `labels`
// dot-separated labels; the whole host when labels is 1 or less or the host
// has no more labels than that. 0 when the URL has no host or does not parse.
std::uint32_t GetDomainHash(std::wstring_view url, int labels);
// The same for a URL whose host is known already (lower case; empty when the
// URL has none).
std::uint32_t GetHostDomainHash(std::wstring_view host, int labels);

// The host cut as GetDomainHash cuts it: its last `labels` labels, or the
// whole host. For callers that have the host already and want several cuts.
std::wstring_view LastHostLabels(std::wstring_view host, int labels);
