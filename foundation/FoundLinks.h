#pragma once
// What every place that takes in a link found on a page shares (the queue,
// the link results, the result filters), so they all read a link alike.
// Any thread.
#include <string>
#include <string_view>

// The one address every relative link found in a document is resolved
// against: the document's <base href> when that is an http or https URL,
// otherwise the address the document came from (after redirects).
std::wstring LinkBaseOf(std::wstring_view document, const std::wstring& pageUrl);

// The link without its control characters (U+0000 to U+001F and U+007F), as
// browsers drop them: a NUL or line break inside an href never reaches a
// stored link or a request.
std::wstring WithoutControlCharacters(std::wstring_view link);
// The same, in place.
void DropControlCharacters(std::wstring& link);
