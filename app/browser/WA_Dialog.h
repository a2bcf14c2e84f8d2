#pragma once
// The web-login tab's content: the site's login page ("AuthWebFormLogin")
// under a bar that asks the user to log in and then confirm or cancel.
//
// Confirm hands the view's cookies for the login page and the start page
// ("InitialUrl") to the downloads' shared store and starts the run for
// real, marked logged in (transient "IsWebAuthorized"). Cancel, a failed
// hand-over and any end of the tab without an answer stop the run, so it
// never stays "running" with its commands off. Either answer closes the
// tab through closeTab. UI thread.
#include <wx/panel.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class CWA_HTMLCtrl;
class WebCookieHandover;

class WA_Dialog : public wxPanel
{
public:
    static constexpr int kHtmlId = 1248;
    // The bar's links.
    static constexpr int kConfirmId = 101;
    static constexpr int kCancelId = 100;
    // How long the cookies may take to arrive.
    static constexpr std::chrono::seconds kHandoverTimeout{10};

    WA_Dialog(wxWindow* parent, std::function<void()> closeTab);
    ~WA_Dialog() override;

    // A click on an item of the bar; only the two links act.
    void OnPopupButton(int id);

    const std::wstring& LoginAddress() const { return m_login; }
    CWA_HTMLCtrl* Html() const { return m_html; }
    bool IsHandingOver() const { return m_handover != nullptr; }

private:
    void OnCookies(bool ok, const std::vector<std::string>& lines);
    // Confirmed: the run starts logged in; otherwise it stops.
    void Answer(bool loggedIn);

    std::function<void()> m_closeTab;
    std::wstring m_login;
    CWA_HTMLCtrl* m_html = nullptr;
    std::unique_ptr<WebCookieHandover> m_handover;
    bool m_answered = false;
};
