/*
 * Sorts a URL by scheme: http, https, ftp and file by name, other schemes by what GetUrlSchemeKind
 * reports. An unparsable URL counts as Other.
 */
#include "engine/UrlSchemeClass.h"

#include "foundation/UrlHelpers.h"
#include "foundation/UrlParts.h"

SchemeClass ClassOf(const std::wstring& url)
{
    UrlParts parts;
    if (!parts.Parse(url))
        return SchemeClass::Other;
    const std::wstring scheme = parts.Scheme();
    if (scheme == L"http" || scheme == L"https" || scheme == L"ftp")
        return SchemeClass::Web;
    if (scheme == L"file")
        return SchemeClass::LocalFile;
    return GetUrlSchemeKind(url) == kSchemeHttp ? SchemeClass::Pseudo : SchemeClass::Other;
}
