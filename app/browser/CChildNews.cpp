#include "app/browser/CChildNews.h"

#include "app/CommandIds.h"
#include "app/OpenWebPage.h"
#include "app/ProgramKey.h"
#include "foundation/RegistryAccess.h"

#include <wx/app.h>
#include <wx/event.h>
#include <wx/webview.h>

#include <iterator>

namespace {

// No news service exists yet: without "NewsUrl" the start page is shown.
constexpr wchar_t kDefaultNewsUrl[] = L"";

struct ZELK_LINK
{
    const wchar_t* url;
    int command;
};

constexpr ZELK_LINK kZelkLinks[] = {
    {L"zelk://emails/", ID_NEW_EMAILS},
    {L"zelk://emails_by_country/", ID_NEW_EMAILS_BY_COUNTRY},
    {L"zelk://usageo/", ID_NEW_USA},
    {L"zelk://faxes/", ID_NEW_PHONES_FAXES},
    {L"zelk://about/", ID_ABOUT},
};

constexpr char kWaitingPage[] = "html/297.htm";
constexpr char kErrorPage[] = "html/296.htm";
constexpr char kStartPage[] = "html/start.htm";

} // namespace

int CChildNews::ZelkLinkCommand(const std::wstring& url)
{
    for (const ZELK_LINK& link : kZelkLinks) {
        if (url == link.url)
            return link.command;
    }
    return 0;
}

bool CChildNews::IsZelkLink(const std::wstring& url)
{
    return wxString(url).Lower().StartsWith("zelk://");
}

std::wstring CChildNews::NewsAddress()
{
    std::wstring address;
    // A failed read and an empty value both fall back to the built-in address.
    if (!RegReadUserString(kProgramKey, L"NewsUrl", address, L"") || address.empty())
        address = kDefaultNewsUrl;
    if (address.empty())
        return {};
    return address + L"?cver=" + std::to_wstring(ZELK_VERSION_MAJOR) + L"." +
           std::to_wstring(ZELK_VERSION_MINOR) + L"." + std::to_wstring(ZELK_VERSION_BUILD);
}

CChildNews::CChildNews()
{
    m_stepTimer.SetOwner(this);
    m_newsTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &CChildNews::OnStepTimer, this, m_stepTimer.GetId());
    Bind(wxEVT_TIMER, &CChildNews::OnNewsTimeout, this, m_newsTimer.GetId());
}

bool CChildNews::Create(wxWindow* parent)
{
    if (!CHtmlCtrl::Create(parent))
        return false;
    // A plain viewer: keys reach neither the page nor the window.
    Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent&) {});
    m_loading = true;
    return true;
}

void CChildNews::ScheduleStep()
{
    m_stepTimer.StartOnce(kStepDelayMs);
}

void CChildNews::OnStepTimer(wxTimerEvent&)
{
    ++m_step;
    // Step 1 follows the first document completed after Create, step 2 the waiting page's
    // completion, and any later step the news page's completion.
    if (m_step == 1) {
        LoadFromResource(kWaitingPage);
    } else if (m_step == 2) {
        const std::wstring address = NewsAddress();
        if (address.empty()) {
            // Loading ends before the start page loads, so its completion does not schedule
            // another step.
            m_loading = false;
            LoadFromResource(kStartPage);
            return;
        }
        // The timeout is armed before navigating, so a page that never completes still ends in the
        // error page.
        m_newsTimer.StartOnce(kNewsTimeoutMs);
        Navigate(address);
    } else {
        m_loading = false;
        m_newsTimer.Stop();
    }
}

void CChildNews::OnDocumentComplete(const wxString&)
{
    if (m_loading)
        ScheduleStep();
}

void CChildNews::OnNavigateError(const wxString&)
{
    // Failures before step 2, while the waiting page loads, are ignored.
    if (m_loading && m_step >= 2)
        ShowErrorPage();
}

void CChildNews::OnNewsTimeout(wxTimerEvent&)
{
    if (m_loading) {
        // Stops the pending news load before the error page replaces it.
        WebView()->Stop();
        ShowErrorPage();
    }
}

void CChildNews::ShowErrorPage()
{
    // Cleared first so the error page's own completion does not advance the sequence.
    m_loading = false;
    m_stepTimer.Stop();
    m_newsTimer.Stop();
    // Deferred with CallAfter so the load happens after the current web view or timer callback
    // returns.
    CallAfter([this] { LoadFromResource(kErrorPage); });
}

bool CChildNews::HandleZelkLink(const std::wstring& url)
{
    if (!IsZelkLink(url))
        return false;
    if (const int command = ZelkLinkCommand(url)) {
        if (wxWindow* main = wxTheApp->GetTopWindow())
            wxPostEvent(main, wxCommandEvent(wxEVT_MENU, command));
    }
    // True even without a matching command, so an unknown zelk link is still vetoed and never
    // navigated.
    return true;
}

void CChildNews::OnBeforeNavigate(wxWebViewEvent& event)
{
    if (HandleZelkLink(event.GetURL().ToStdWstring()))
        event.Veto();
}

void CChildNews::OnNewWindow(const wxWebViewEvent& event)
{
    const std::wstring url = event.GetURL().ToStdWstring();
    // Only user-initiated new windows open externally; zelk links and script-opened windows go
    // nowhere.
    if (!HandleZelkLink(url) && event.GetNavigationAction() == wxWEBVIEW_NAV_ACTION_USER)
        OpenWebPage(url); // http and https only
}
