#include "foundation/FoundLinks.h"

#include "foundation/PageText.h"
#include "foundation/UrlParts.h"

std::wstring LinkBaseOf(std::wstring_view document, const std::wstring& pageUrl)
{
    std::wstring base = GetBaseHref(document);
    UrlParts parts;
    if (!base.empty() && parts.Parse(base) && parts.Host() &&
        (parts.Scheme() == L"http" || parts.Scheme() == L"https"))
        return base;
    return pageUrl;
}
