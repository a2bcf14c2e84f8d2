#include "app/browser/ZBR_HTMLCtrl.h"

#include "app/CZelk3App.h"
#include "app/browser/ZBR_Dialog.h"
#include "foundation/GlobalSettings.h"

#include <wx/webview.h>

bool ZBR_HTMLCtrl::IsWebAddress(const std::wstring& url)
{
    const wxString lower = wxString(url).Lower();
    return lower.StartsWith("http://") || lower.StartsWith("https://");
}

void ZBR_HTMLCtrl::OnDocumentComplete(const wxString&)
{
    m_dialog.LoadSource();
}

void ZBR_HTMLCtrl::OnNewWindow(const wxWebViewEvent& event)
{
    const std::wstring url = event.GetURL().ToStdWstring();
    if (event.GetNavigationAction() != wxWEBVIEW_NAV_ACTION_USER || !IsWebAddress(url))
        return;
    // Opened once this event is done: the new tab must not be made inside
    // the view's own signal.
    CallAfter([url] {
        theTransientSettings.SetString(L"BrowseURL", url);
        wxGetApp().OpenBrowserWindow();
    });
}
