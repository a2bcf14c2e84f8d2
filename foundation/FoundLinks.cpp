/*
 * Chooses the base address for a page's relative links and strips control characters from links;
 * the copying form calls the in-place one.
 */
#include "foundation/FoundLinks.h"

#include "foundation/PageText.h"
#include "foundation/UrlParts.h"

#include <algorithm>

std::wstring LinkBaseOf(std::wstring_view document, const std::wstring& pageUrl)
{
    std::wstring base = GetBaseHref(document);
    UrlParts parts;
    // A relative, hostless or non-http(s) base href falls back to pageUrl.
    if (!base.empty() && parts.Parse(base) && parts.Host() &&
        (parts.Scheme() == L"http" || parts.Scheme() == L"https"))
        return base;
    return pageUrl;
}

std::wstring WithoutControlCharacters(std::wstring_view link)
{
    std::wstring clean(link);
    DropControlCharacters(clean);
    return clean;
}

void DropControlCharacters(std::wstring& link)
{
    std::erase_if(link, [](wchar_t c) { return c < 0x20 || c == 0x7F; });
}
