/*
 * Wraps a wxWebView in a panel and reaches through to the WebKitGTK view beneath for load
 * failures, JavaScript results and whether a new-window request came from a user gesture. Program
 * pages are written with SetPage under kProgramBase, and OnNavigating sets m_programPage only for
 * the navigation that follows such a write. "app:" links act only while that flag is set. Text set
 * before the first load completes waits in m_pending until OnLoaded. Script results come back
 * through OnScriptFinished, which drops them once the control is gone or the destructor has
 * cancelled m_scripts.
 */
#include "app/browser/CHtmlCtrl.h"

#include "app/AppMessageBox.h"
#include "foundation/BuiltinResources.h"

#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include <webkit2/webkit2.h>

#include <memory>

namespace {

constexpr char kAppPrefix[] = "app:";

// Page scripts get no way to a new window: some of WebKit's popup paths end
// the process, and the program opens tabs from links only.
constexpr char kNoWindowOpen[] = "window.open = function() { return null; };";

// wxWebView on GTK reports every new-window request with no navigation
// action, so whether a user's gesture asked for the window is noted on the
// view from WebKit's own decision, which is made just before the event.
constexpr char kGestureKey[] = "zelk-new-window-gesture";

// The hook sees every "decide-policy" emission of every WebKit view: values[0] is the emitting
// view, values[1] the decision and values[2] its type. Only new-window decisions leave a note, 1
// for a gesture or null otherwise, so each one overwrites the previous note on that view.
gboolean NoteNewWindowGesture(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count < 3 || g_value_get_enum(&values[2]) != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
        return TRUE;
    auto* decision = WEBKIT_NAVIGATION_POLICY_DECISION(g_value_get_object(&values[1]));
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(decision);
    const bool gesture = action && webkit_navigation_action_is_user_gesture(action);
    g_object_set_data(G_OBJECT(g_value_get_object(&values[0])), kGestureKey,
                      gesture ? GINT_TO_POINTER(1) : nullptr);
    return TRUE; // stays installed
}

// The static adds the hook once per process, however many controls are made.
void WatchNewWindowGestures()
{
    static const gulong hook = g_signal_add_emission_hook(
        g_signal_lookup("decide-policy", WEBKIT_TYPE_WEB_VIEW), 0, NoteNewWindowGesture, nullptr,
        nullptr);
    (void)hook;
}

struct PendingScript
{
    wxWeakRef<CHtmlCtrl> owner;
    CHtmlCtrl::ScriptDone done;
};

// Ownership of the PendingScript is taken back at once, so it is freed on every path. A
// cancellation or a vanished owner ends without calling done. Otherwise ok is true only for a
// JavaScript string, so a number or undefined result gives ok false and empty text.
void OnScriptFinished(GObject* source, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<PendingScript> call(static_cast<PendingScript*>(data));
    GError* error = nullptr;
    JSCValue* value =
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
    const bool cancelled = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    if (error)
        g_error_free(error);
    if (cancelled || !call->owner) {
        if (value)
            g_object_unref(value);
        return;
    }
    bool ok = false;
    std::wstring text;
    if (value && jsc_value_is_string(value)) {
        gchar* utf8 = jsc_value_to_string(value);
        text = wxString::FromUTF8(utf8).ToStdWstring();
        g_free(utf8);
        ok = true;
    }
    if (value)
        g_object_unref(value);
    call->done(ok, text);
}

// Load failures come from the view itself: wxWebView does not report
// every one of them. A load the user or the program stopped is no failure.
// Reported before the view's "loaded" event for the same load.
gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data)
{
    if (!g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED))
        static_cast<CHtmlCtrl*>(data)->NavigateErrorFromView(wxString::FromUTF8(uri));
    return FALSE; // the view shows its own error page
}

} // namespace

std::optional<std::wstring> CHtmlCtrl::AppLinkCommand(const std::wstring& url)
{
    const std::size_t n = sizeof(kAppPrefix) - 1;
    if (url.size() < n || !wxString(url.substr(0, n)).IsSameAs(kAppPrefix, false))
        return std::nullopt;
    return url.substr(n);
}

CHtmlCtrl::CHtmlCtrl() : m_scripts(g_cancellable_new()) {}

// Disconnecting first keeps OnLoadFailed from reaching a destroyed control. Cancelling then makes
// each pending script finish as cancelled, so no done runs.
CHtmlCtrl::~CHtmlCtrl()
{
    if (m_view)
        g_signal_handlers_disconnect_by_data(m_view->GetNativeBackend(), this);
    g_cancellable_cancel(m_scripts);
    g_object_unref(m_scripts);
}

// The placeholder is destroyed only after the view exists, so on failure parent keeps it. The item
// == parent test rejects FindWindow matching parent itself by id.
bool CHtmlCtrl::ReplaceControl(int itemId, wxWindow* parent)
{
    wxWindow* item = parent ? parent->FindWindow(itemId) : nullptr;
    if (!item || item == parent)
        return false;
    const wxPoint pos = item->GetPosition();
    const wxSize size = item->GetSize();
    const bool shown = item->IsShown();
    if (!CreateView(parent, itemId, pos, size))
        return false;
    if (wxSizer* sizer = item->GetContainingSizer())
        sizer->Replace(item, this);
    Show(shown);
    item->Destroy();
    return true;
}

bool CHtmlCtrl::Create(wxWindow* parent, wxWindowID id)
{
    return CreateView(parent, id, wxDefaultPosition, wxDefaultSize);
}

bool CHtmlCtrl::CreateView(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size)
{
    if (!wxPanel::Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER))
        return false;
    // The completed load of about:blank is what first sets m_ready in OnLoaded, so text given to
    // SetHtmlText before then waits.
    m_view = wxWebView::New(this, wxID_ANY, "about:blank");
    if (!m_view)
        return false;
    m_view->EnableContextMenu(false);
    m_view->AddUserScript(kNoWindowOpen, wxWEBVIEW_INJECT_AT_DOCUMENT_START);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_view, 1, wxEXPAND);
    SetSizer(sizer);
    m_view->Bind(wxEVT_WEBVIEW_NAVIGATING, &CHtmlCtrl::OnNavigating, this);
    m_view->Bind(wxEVT_WEBVIEW_LOADED, &CHtmlCtrl::OnLoaded, this);
    g_signal_connect(m_view->GetNativeBackend(), "load-failed", G_CALLBACK(OnLoadFailed), this);
    WatchNewWindowGestures();
    m_view->Bind(wxEVT_WEBVIEW_NEWWINDOW, &CHtmlCtrl::OnNewWindowEvent, this);
    return true;
}

void CHtmlCtrl::Navigate(const wxString& url)
{
    if (!m_view)
        return;
    // Cleared so the navigation this load causes is not taken as a program page.
    m_expectProgramPage = false;
    m_view->LoadURL(url);
}

bool CHtmlCtrl::LoadFromResource(const std::string& name)
{
    const auto bytes = FindBuiltinResource(name);
    if (!bytes || !m_view)
        return false;
    WriteProgramPage(wxString::FromUTF8(bytes->data(), bytes->size()));
    return true;
}

bool CHtmlCtrl::SetHtmlText(const std::wstring& text)
{
    m_pending = text;
    m_hasPending = true;
    return m_ready ? WritePendingHtml() : true;
}

bool CHtmlCtrl::WritePendingHtml()
{
    if (!m_hasPending || !m_view)
        return false;
    m_hasPending = false;
    WriteProgramPage(wxString(std::exchange(m_pending, {})));
    return true;
}

void CHtmlCtrl::WriteProgramPage(const wxString& html)
{
    // Set before SetPage so OnNavigating, seeing the load of kProgramBase, marks it a program
    // page.
    m_expectProgramPage = true;
    m_view->SetPage(html, kProgramBase);
}

void CHtmlCtrl::RunScript(const std::string& script, ScriptDone done)
{
    if (!m_view) {
        done(false, {});
        return;
    }
    auto* call = new PendingScript{this, std::move(done)};
    webkit_web_view_evaluate_javascript(static_cast<WebKitWebView*>(m_view->GetNativeBackend()),
                                        script.c_str(), static_cast<gssize>(script.size()),
                                        nullptr, nullptr, m_scripts, OnScriptFinished, call);
}

void CHtmlCtrl::GetDocumentHtml(ScriptDone done)
{
    // A leading mark tells a document without a body from an empty text.
    RunScript("(function() { var root = document.body && document.body.parentElement;"
              " return root ? '1' + root.outerHTML : '0'; })()",
              [done = std::move(done)](bool ok, const std::wstring& text) {
                  // Example: a page with a body gives "1<html>…</html>" and done(true,
                  // "<html>…</html>"). No body gives "0", and a failed script gives ok false; both
                  // reach done(false, {}).
                  if (ok && !text.empty() && text[0] == L'1')
                      done(true, text.substr(1));
                  else
                      done(false, {});
              });
}

void CHtmlCtrl::OnNavigating(wxWebViewEvent& event)
{
    // Every "app:" navigation is vetoed, so none is ever followed. The command runs only while a
    // program page is shown, and OnBeforeNavigate never sees it.
    if (const auto command = AppLinkCommand(event.GetURL().ToStdWstring())) {
        event.Veto();
        if (m_programPage)
            OnAppLink(*command);
        return;
    }
    OnBeforeNavigate(event);
    if (!event.IsAllowed())
        return;
    // Only the load of a text written by the program keeps "app:" links alive.
    m_programPage = m_expectProgramPage && event.GetURL() == kProgramBase;
    // Used once: after SetHtmlText the navigation to kProgramBase sets m_programPage. A later one,
    // such as a followed link, finds the flag cleared and sets it false. A veto above leaves both
    // flags untouched.
    m_expectProgramPage = false;
}

void CHtmlCtrl::OnLoaded(wxWebViewEvent& event)
{
    // Any completed load makes the control ready. Pending text is written before
    // OnDocumentComplete hears of the load that just completed.
    m_ready = true;
    WritePendingHtml();
    OnDocumentComplete(event.GetURL());
}

void CHtmlCtrl::NavigateErrorFromView(const wxString& url)
{
    OnNavigateError(url);
}

void CHtmlCtrl::OnNewWindowEvent(wxWebViewEvent& event)
{
    // The note belongs to this one request.
    const bool gesture = g_object_steal_data(G_OBJECT(m_view->GetNativeBackend()), kGestureKey);
    if (event.GetNavigationAction() != wxWEBVIEW_NAV_ACTION_NONE) {
        OnNewWindow(event);
        return;
    }
    // A copy carries the noted action: USER when WebKit saw a gesture, OTHER when it did not or no
    // note was left. An action wx already set is passed on unchanged.
    wxWebViewEvent noted(event.GetEventType(), event.GetId(), event.GetURL(), event.GetTarget(),
                         gesture ? wxWEBVIEW_NAV_ACTION_USER : wxWEBVIEW_NAV_ACTION_OTHER);
    noted.SetEventObject(event.GetEventObject());
    OnNewWindow(noted);
}

void CHtmlCtrl::OnAppLink(const std::wstring& command)
{
    // Only a top window that is a wxTopLevelWindow is minimised. Any other command text, an empty
    // one included, shows the box.
    if (command == L"Minimise") {
        if (auto* main = dynamic_cast<wxTopLevelWindow*>(wxTheApp->GetTopWindow()))
            main->Iconize(true);
    } else if (command == L"Beep") {
        wxBell();
    } else {
        AppMessageBoxText(this, command, MB_OK | MB_ICONQUESTION, L"Unexpected Command");
    }
}

void CHtmlCtrl::OnDocumentComplete(const wxString&) {}

void CHtmlCtrl::OnNavigateError(const wxString&) {}

void CHtmlCtrl::OnNewWindow(const wxWebViewEvent&) {}

void CHtmlCtrl::OnBeforeNavigate(wxWebViewEvent&) {}
