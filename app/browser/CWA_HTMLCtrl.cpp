#include "app/browser/CWA_HTMLCtrl.h"

#include "engine/FileDownload.h"
#include "filters/CFilterUserAgent.h"

#include <wx/webview.h>

void CWA_HTMLCtrl::OpenLoginPage(const std::wstring& address)
{
    if (!WebView())
        return;
    // A site that ties its session to the browser sees the same one later.
    WebView()->SetUserAgent(FileDownload::UserAgentFor(address, &theFilterUserAgent));
    Navigate(address);
}
