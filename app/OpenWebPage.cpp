/*
 * Opens an address only after it parses with a host and an http or https scheme. It goes through a
 * replaceable opener held in a function-local static, or else to the default browser.
 */
#include "app/OpenWebPage.h"

#include "foundation/UrlParts.h"

#include <wx/utils.h>

namespace {

WebPageOpener& Opener()
{
    static WebPageOpener opener;
    return opener;
}

} // namespace

bool OpenWebPage(const std::wstring& url)
{
    UrlParts parts;
    if (!parts.Parse(url) || !parts.Host())
        return false;
    const std::wstring scheme = parts.Scheme();
    if (scheme != L"http" && scheme != L"https")
        return false;
    if (Opener())
        return Opener()(url);
    return wxLaunchDefaultBrowser(url);
}

void SetWebPageOpener(WebPageOpener opener)
{
    Opener() = std::move(opener);
}
