/*
 * Builds the login tab's content: a message bar with Confirm and Cancel links above a CWA_HTMLCtrl
 * showing the login address. Confirm starts a WebCookieHandover for the login and start addresses.
 * Its result comes back through CallAfter to OnCookies, which stores the cookies for the downloads
 * or reports the failure, then calls Answer. Answer records the login state, starts or stops the
 * run and closes the tab; m_answered and m_handover keep this to one answer.
 */
#include "app/browser/WA_Dialog.h"

#include "app/AppMessageBox.h"
#include "app/browser/CMessageBar.h"
#include "app/browser/CWA_HTMLCtrl.h"
#include "app/browser/WebCookieHandover.h"
#include "config/BuiltinBitmap.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkStatus.h"
#include "engine/CurlCookieShare.h"
#include "foundation/CStringTable.h"
#include "foundation/GlobalSettings.h"
#include "platform/TextCodec.h"

#include <wx/sizer.h>
#include <wx/webview.h>

namespace {

constexpr unsigned kCaption = 559;
constexpr unsigned kMessage = 155;
constexpr unsigned kConfirmText = 156;
constexpr unsigned kCancelText = 157;
constexpr char kIcon[] = "login224.png";
constexpr wchar_t kHandoverFailed[] =
    L"The login could not be handed over to the downloads, so the project was stopped.\n"
    L"Run it again to log in once more.";

} // namespace

WA_Dialog::WA_Dialog(wxWindow* parent, std::function<void()> closeTab)
    : wxPanel(parent, wxID_ANY), m_closeTab(std::move(closeTab)),
      m_login(theProjectSettings.GetString(L"AuthWebFormLogin"))
{
    auto* bar = new CMessageBar(this, BuiltinBitmap(kIcon), LoadStringText(kCaption));
    bar->NewLine();
    bar->AddText(LoadStringText(kMessage));
    bar->NewLine();
    bar->AddLink(kConfirmId, L"\u2022 " + LoadStringText(kConfirmText),
                 [this] { OnPopupButton(kConfirmId); });
    bar->NewLine();
    bar->AddLink(kCancelId, L"\u2022 " + LoadStringText(kCancelText),
                 [this] { OnPopupButton(kCancelId); });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(bar, 0, wxEXPAND);
    m_html = new CWA_HTMLCtrl;
    // When the view cannot be made, the bar still shows, but Confirm does nothing, because m_html
    // then has no WebView.
    if (m_html->Create(this, kHtmlId)) {
        sizer->Add(m_html, 1, wxEXPAND);
        m_html->OpenLoginPage(m_login);
    }
    SetSizer(sizer);
}

WA_Dialog::~WA_Dialog()
{
    // The handover goes first: its destructor clears its callback, so no cookies reach a dialog
    // being destroyed.
    m_handover.reset();
    m_closeTab = nullptr; // the tab is going already
    // A tab closed without an answer while its run waits: as Cancel. (At the
    // program's exit the run has been stopped before the tabs go.)
    if (!m_answered && theZelkStatus.GetProcessStatus() != CZelkStatus::PS_STOPPED)
        Answer(false);
}

void WA_Dialog::OnPopupButton(int id)
{
    // Clicks after an answer, or while cookies are being read, are ignored, so a second handover
    // never starts.
    if (m_answered || m_handover)
        return;
    if (id == kCancelId) {
        Answer(false);
    } else if (id == kConfirmId && m_html && m_html->WebView()) {
        std::vector<std::string> addresses;
        for (const std::wstring& address :
             {m_login, theProjectSettings.GetString(L"InitialUrl")})
            if (!address.empty())
                addresses.push_back(ToUtf8(address));
        m_handover = std::make_unique<WebCookieHandover>(
            *m_html->WebView(), addresses, kHandoverTimeout,
            [this](bool ok, const std::vector<std::string>& lines) {
                // Out of WebKit's callback before any message box.
                CallAfter([this, ok, lines] { OnCookies(ok, lines); });
            });
    }
}

void WA_Dialog::OnCookies(bool ok, const std::vector<std::string>& lines)
{
    if (ok)
        AddSharedDownloadCookies(lines);
    else
        AppMessageBoxText(this, kHandoverFailed, MB_OK | MB_ICONEXCLAMATION,
                          LoadStringText(kCaption));
    Answer(ok);
}

void WA_Dialog::Answer(bool loggedIn)
{
    m_answered = true;
    theTransientSettings.SetBool(L"IsWebAuthorized", loggedIn);
    // The status is set to stopped before StartProcess or StopProcess. Without a core only the
    // setting and status change, and the tab still closes.
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_STOPPED);
    if (CZelkMainCore* core = CZelkMainCore::GetInstance())
        loggedIn ? core->StartProcess() : core->StopProcess();
    if (m_closeTab)
        m_closeTab();
}
