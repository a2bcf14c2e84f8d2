#pragma once
// An HTML view used as a child control: a wxWebView (WebKitGTK) in a panel
// that takes the place of a placeholder control. It navigates to addresses,
// shows HTML text the program composes, reads the document's HTML back, and
// turns "app:" links of the program's own pages into commands.
//
// Pages the program writes (SetHtmlText, LoadFromResource) are "program
// pages"; everything reached by Navigate or by a page's own navigation is
// remote. "app:" links are never followed; only a program page's act.
//
// Nothing here spins a nested event loop: text written before the first
// document completes is kept (only the last one) and written when it does;
// the document's HTML arrives later through a callback that never runs after
// the control is gone. No context menu; window.open is disabled in every
// page (WebKit aborts the process on some of its popups).
//
// UI thread only. The control is a child window, owned by wx.
#include <wx/panel.h>
#include <wx/weakref.h>

#include <functional>
#include <optional>
#include <string>

class wxWebView;
class wxWebViewEvent;
typedef struct _GCancellable GCancellable;

class CHtmlCtrl : public wxPanel
{
public:
    // The base address of program pages (relative links resolve below it).
    static constexpr char kProgramBase[] = "zelk-page://local/";

    // The command of an "app:" address (prefix compared case-blind), or
    // nothing for any other address.
    static std::optional<std::wstring> AppLinkCommand(const std::wstring& url);

    CHtmlCtrl();
    ~CHtmlCtrl() override;

    // Takes the place, size, id and sizer slot of parent's child itemId and
    // destroys it; then shows "about:blank". False when parent has no such
    // child or the view cannot be made.
    bool ReplaceControl(int itemId, wxWindow* parent);
    // Made without a placeholder.
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY);

    void Navigate(const wxString& url);
    // A built-in page ("html/297.htm") as a program page; false when the
    // program has no such page.
    bool LoadFromResource(const std::string& name);
    // The text becomes the pending text; written at once when a document
    // has completed before, else when the first one completes.
    bool SetHtmlText(const std::wstring& text);

    using ScriptDone = std::function<void(bool ok, const std::wstring& result)>;
    // Runs script in the page; done gets its value as text (ok false: it
    // failed or gave no text). done never runs after this control is gone.
    void RunScript(const std::string& script, ScriptDone done);
    // The outer HTML of the document's root element (the body's parent);
    // ok false when the document has no body.
    void GetDocumentHtml(ScriptDone done);

    // The view's report of a failed load, from inside its signal.
    void NavigateErrorFromView(const wxString& url);

    bool IsReady() const { return m_ready; }
    bool IsProgramPage() const { return m_programPage; }
    wxWebView* WebView() const { return m_view; }

protected:
    // The text after "app:" of a link in a program page: "Minimise" and
    // "Beep" act, anything else is shown in an "Unexpected Command" box.
    virtual void OnAppLink(const std::wstring& command);
    // Each completed document, after the pending text was written.
    virtual void OnDocumentComplete(const wxString& url);
    // A navigation failed (the view shows its own error page). Called from
    // inside the view's signal: load nothing here, defer it.
    virtual void OnNavigateError(const wxString& url);
    // A page asks for a new window; the view opens none whatever this does.
    virtual void OnNewWindow(const wxWebViewEvent& event);
    // Any other navigation; Veto() stops it.
    virtual void OnBeforeNavigate(wxWebViewEvent& event);

    // Writes a program page now.
    void WriteProgramPage(const wxString& html);

private:
    bool CreateView(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
    bool WritePendingHtml();
    void OnNavigating(wxWebViewEvent& event);
    void OnLoaded(wxWebViewEvent& event);
    void OnNewWindowEvent(wxWebViewEvent& event);

    wxWebView* m_view = nullptr; // child window
    GCancellable* m_scripts = nullptr; // cancelled when the control goes
    std::wstring m_pending;
    bool m_hasPending = false;
    bool m_ready = false;
    bool m_programPage = false;
    bool m_expectProgramPage = false;
};
