#pragma once
// The start tab's page: a waiting page, then the news page named by "NewsUrl"
// in the program key (the request carries "?cver=" and the program's
// version); when it cannot be loaded within kNewsTimeoutMs, or fails, the
// error page. With no news address at all it shows the built-in start page.
// Its "zelk://" links start the new-project wizards and About (posted to the
// main window as menu commands); other new-window links go to the default
// browser when they are http or https, everything else goes nowhere. Keys
// are dropped. UI thread.
#include "app/browser/CHtmlCtrl.h"

#include <wx/timer.h>

#include <string>

class CChildNews : public CHtmlCtrl
{
public:
    static constexpr int kStepDelayMs = 100;
    static constexpr int kNewsTimeoutMs = 15000;

    // The command of a "zelk://" address (compared exactly); 0 for none.
    static int ZelkLinkCommand(const std::wstring& url);
    static bool IsZelkLink(const std::wstring& url);
    // The news address asked for: "NewsUrl", else the built-in one, with
    // "?cver=major.minor.build"; empty when there is none.
    static std::wstring NewsAddress();

    CChildNews();
    // Creates the view and starts the loading sequence.
    bool Create(wxWindow* parent);

    // The sequence is done (the news, the error or the start page is shown).
    bool IsLoading() const { return m_loading; }
    int Step() const { return m_step; }

protected:
    void OnDocumentComplete(const wxString& url) override;
    void OnNavigateError(const wxString& url) override;
    void OnNewWindow(const wxWebViewEvent& event) override;
    void OnBeforeNavigate(wxWebViewEvent& event) override;

private:
    void ScheduleStep();
    void OnStepTimer(wxTimerEvent& event);
    void OnNewsTimeout(wxTimerEvent& event);
    void ShowErrorPage();
    // A "zelk://" link: true when it was one (acted on or not).
    bool HandleZelkLink(const std::wstring& url);

    wxTimer m_stepTimer;
    wxTimer m_newsTimer;
    bool m_loading = false;
    int m_step = 0;
};
