// The internal browser: a tab per address with its caption and tooltip, the
// page's source beside it, searching the source, and links that ask for a
// new window.
#include "app/browser/ZBR_Frame.h"

#include "app/CZELK3_Window.h"
#include "app/browser/ZBR_Dialog.h"
#include "app/browser/ZBR_HTMLCtrl.h"
#include "foundation/GlobalSettings.h"
#include "tests/app/AppRunner.h"
#include "tests/app/HtmlCtrlRig.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include <gtk/gtk.h>

namespace {

// Starts the program silently; if the start fails, tabs stays null, so each test asserts tabs
// before using the rig.
struct BrowserRig
{
    AppRunner runner;
    wxAuiNotebook* tabs = nullptr;

    BrowserRig()
    {
        if (runner.Start({"-Silence"}))
            tabs = runner.App().MainWindow()->Tabs();
    }
    // The address is passed through the transient setting BrowseURL before OpenBrowserWindow is
    // called; the new tab is taken to be the current page, and the cast gives null if that page is
    // not a browser tab.
    ZBR_Frame* Open(const std::string& url)
    {
        theTransientSettings.SetString(L"BrowseURL", wxString(url).ToStdWstring());
        runner.App().OpenBrowserWindow();
        return dynamic_cast<ZBR_Frame*>(tabs->GetCurrentPage());
    }
    // Counts only browser tabs, so other kinds of page in the notebook never change the result.
    std::size_t BrowserTabs() const
    {
        std::size_t count = 0;
        for (std::size_t i = 0; i < tabs->GetPageCount(); ++i)
            count += dynamic_cast<ZBR_Frame*>(tabs->GetPage(i)) != nullptr;
        return count;
    }
    // The source view once it shows the page.
    bool WaitSource(ZBR_Dialog& dialog, const wchar_t* part)
    {
        // Pumps events until the source text contains part; the tests wait on this instead of
        // reading the source right after toggling it, and a false result means the text never
        // appeared.
        return runner.PumpUntil([&] {
            return dialog.Source().GetText().ToStdWstring().find(part) != std::wstring::npos;
        });
    }
};

// A press and release of the first button in the middle of the view.
void ClickInside(wxWebView& view)
{
    // The events go straight to the view's native GTK widget; the device is the default seat's
    // pointer, taken from the widget's own display.
    GtkWidget* widget = GTK_WIDGET(view.GetNativeBackend());
    GdkWindow* window = gtk_widget_get_window(widget);
    GdkDevice* pointer =
        gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(window)));
    for (const GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        // The event gets its own reference to the window because gdk_event_free releases it.
        event->button.window = GDK_WINDOW(g_object_ref(window));
        event->button.time = GDK_CURRENT_TIME;
        // The click lands at half the allocated size, e.g. at 400,300 for an 800 by 600 widget,
        // which is inside the full-page link.
        event->button.x = gtk_widget_get_allocated_width(widget) / 2.0;
        event->button.y = gtk_widget_get_allocated_height(widget) / 2.0;
        event->button.button = 1;
        gdk_event_set_device(event, pointer);
        gtk_widget_event(widget, event);
        gdk_event_free(event);
    }
}

} // namespace

TEST(ZBR_Frame, CaptionsLongerThanFiftyCharactersKeepTheirEnds)
{
    // The 17 characters of the prefix plus 33 letters make exactly 50, the longest caption kept
    // whole.
    const std::wstring fifty = L"http://127.0.0.1/" + std::wstring(33, L'a');
    ASSERT_EQ(fifty.size(), 50u);
    EXPECT_EQ(ZBR_Frame::TabCaption(fifty), fifty);
    const std::wstring fiftyOne = fifty + L"Z";
    // At 51 characters the caption keeps characters 0 to 19, then "...", then characters 31 to 50,
    // so the first 20 and the last 20 survive.
    EXPECT_EQ(ZBR_Frame::TabCaption(fiftyOne),
              fiftyOne.substr(0, 20) + L"..." + fiftyOne.substr(31));
}

TEST(ZBR_Frame, ALinkOpensInATabBesideItsColouredSource)
{
    LoopbackServer site;
    // The 41-character path makes the address longer than fifty, so the caption is shortened while
    // the tooltip must still hold the full address.
    const std::string path = "/" + std::string(40, 'p');
    // The page mixes a lone LF with a CR LF pair, so the source view can be checked for keeping
    // the pair as it is.
    site.SetPage(path, "<html><head><title>t</title></head><body>\n<p>one</p>\r\n<p>two</p>"
                       "</body></html>");
    BrowserRig rig;
    ASSERT_TRUE(rig.tabs);
    ZBR_Frame* frame = rig.Open(site.Url(path));
    ASSERT_TRUE(frame);
    const std::wstring address = wxString(site.Url(path)).ToStdWstring();
    const int page = rig.tabs->GetPageIndex(frame);
    EXPECT_EQ(rig.tabs->GetPageText(page).ToStdWstring(), ZBR_Frame::TabCaption(address));
    EXPECT_EQ(rig.tabs->GetPageToolTip(page).ToStdWstring(), address);

    ZBR_Dialog& dialog = frame->Dialog();
    // The source starts hidden; each OnToggleSource call flips it, shown here and hidden again at
    // the end.
    EXPECT_FALSE(dialog.IsSourceShown());
    frame->OnToggleSource();
    EXPECT_TRUE(dialog.IsSourceShown());
    EXPECT_TRUE(dialog.Source().IsShownOnScreen());
    ASSERT_TRUE(rig.WaitSource(dialog, L"<p>two</p>"));
    const std::wstring source = dialog.Source().GetText().ToStdWstring();
    EXPECT_NE(source.find(L"<p>one</p>\r\n<p>two</p>"), std::wstring::npos);
    // No doubled CR means the CR LF pair was not turned into an extra carriage return.
    EXPECT_EQ(source.find(L"\r\r"), std::wstring::npos);
    EXPECT_TRUE(dialog.Source().GetReadOnly());
    EXPECT_EQ(dialog.Source().GetLexer(), wxSTC_LEX_HTML);
    frame->OnToggleSource();
    EXPECT_FALSE(dialog.IsSourceShown());
}

TEST(ZBR_Frame, FindSelectsEachMatchOnceInOrderAndSaysWhenItIsDone)
{
    LoopbackServer site;
    // Accented, upper-case, multibyte and repeated letters test case folding beyond ASCII and
    // matches that overlap.
    site.SetPage("/", "<html><body><p>é É éé 中文 中文 qq(1) QQ</p></body></html>");
    BrowserRig rig;
    ASSERT_TRUE(rig.tabs);
    ZBR_Frame* frame = rig.Open(site.Url("/"));
    ASSERT_TRUE(frame);
    ZBR_Dialog& dialog = frame->Dialog();
    frame->OnToggleSource();
    ASSERT_TRUE(rig.WaitSource(dialog, L"QQ</p>"));

    struct Case
    {
        const wchar_t* text;
        bool caseSensitive;
        bool regularExpression;
        std::vector<std::wstring> matches; // the selected texts, in order
    };
    // Case-insensitive é matches é, É and then each half of éé, four in all; case-sensitive q
    // matches twice in qq(1) and never in QQ.
    const std::vector<Case> cases = {
        {L"é", false, false, {L"é", L"É", L"é", L"é"}},
        {L"É", true, false, {L"É"}},
        {L"中文", false, false, {L"中文", L"中文"}},
        {L"q", true, false, {L"q", L"q"}},
        {L"qq", false, false, {L"qq", L"QQ"}},
        // Each search starts a character after the last match's start.
        {L"q+([0-9])", true, true, {L"qq(1)", L"q(1)"}},
    };
    // The search controls are found by their ids and set directly, as the user would fill them in
    // before pressing Find.
    auto* text = wxStaticCast(dialog.FindWindow(ZBR_Dialog::kSearchTextId), wxTextCtrl);
    auto* caseBox = wxStaticCast(dialog.FindWindow(ZBR_Dialog::kCaseSensitiveId), wxCheckBox);
    auto* regex = wxStaticCast(dialog.FindWindow(ZBR_Dialog::kRegularExpressionId), wxCheckBox);
    auto& dialogs = rig.runner.Dialogs();
    // Answering No to the search-again prompt ends each case at its first prompt instead of
    // wrapping to the top.
    dialogs.answer = wxID_NO;
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString(c.text).utf8_string());
        text->ChangeValue(c.text);
        caseBox->SetValue(c.caseSensitive);
        regex->SetValue(c.regularExpression);
        dialogs.dialogs.clear();
        std::vector<std::wstring> found;
        std::vector<int> starts;
        // The loop allows one call more than there are expected matches, so the last call must
        // bring up the finished prompt; any earlier prompt ends the loop, and the comparison then
        // fails.
        for (std::size_t i = 0; i <= c.matches.size(); ++i) {
            dialog.OnFindInSource();
            if (!dialogs.dialogs.empty())
                break;
            found.push_back(dialog.Source().GetSelectedText().ToStdWstring());
            starts.push_back(dialog.Source().GetSelectionStart());
        }
        EXPECT_EQ(found, c.matches);
        // Sorted starts show that each find moves forward until the prompt appears.
        EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
        ASSERT_EQ(dialogs.dialogs.size(), 1u);
        EXPECT_EQ(dialogs.dialogs[0].message,
                  L"Search finished. Do you want to search from start of document?");
    }

    // Yes starts again at the top; no match at all says so.
    dialogs.answer = wxID_YES;
    text->ChangeValue(L"中文");
    caseBox->SetValue(false);
    regex->SetValue(false);
    // These two calls select the first and the second 中文; the third reaches the end, and the Yes
    // answer wraps back to the first.
    dialog.OnFindInSource();
    dialog.OnFindInSource();
    const int second = dialog.Source().GetSelectionStart();
    dialogs.dialogs.clear();
    dialog.OnFindInSource();
    ASSERT_EQ(dialogs.dialogs.size(), 1u);
    EXPECT_LT(dialog.Source().GetSelectionStart(), second);
    EXPECT_EQ(dialog.Source().GetSelectedText(), L"中文");

    dialogs.dialogs.clear();
    // A text with no match at all gives a different single message from the one shown when the end
    // is reached.
    text->ChangeValue(L"absent");
    dialog.OnFindInSource();
    ASSERT_EQ(dialogs.dialogs.size(), 1u);
    EXPECT_EQ(dialogs.dialogs[0].message, L"No results found");
}

TEST(ZBR_Frame, OnlyAClickedWebLinkAskingForANewWindowOpensATab)
{
    LoopbackServer site;
    // The whole page is one link asking for a new window.
    site.SetPage("/", "<html><body style=\"margin:0\" onload=\"window.open('/popup')\"><p>page</p>"
                      "<a target=\"_blank\" href=\"/next\" style=\"position:fixed;left:0;top:0;"
                      "width:100%;height:100%\">next</a></body></html>");
    site.SetPage("/next", "<html><body><p>next</p></body></html>");
    BrowserRig rig;
    ASSERT_TRUE(rig.tabs);
    ZBR_Frame* frame = rig.Open(site.Url("/"));
    ASSERT_TRUE(frame);
    frame->OnToggleSource();
    ASSERT_TRUE(rig.WaitSource(frame->Dialog(), L"<p>page</p>"));
    EXPECT_EQ(rig.BrowserTabs(), 1u) << "window.open at load";
    EXPECT_TRUE(site.Requests("/popup").empty());

    wxWebView* view = frame->Dialog().Html().WebView();
    // These events lack a user gesture or name a file or zelk address; sent straight to the view,
    // none of them may add a tab.
    const struct
    {
        std::string url;
        wxWebViewNavigationActionFlags action;
    } refused[] = {
        {site.Url("/next"), wxWEBVIEW_NAV_ACTION_OTHER},
        {site.Url("/next"), wxWEBVIEW_NAV_ACTION_NONE}, // as the toolkit sends it, no gesture seen
        {"file:///etc/passwd", wxWEBVIEW_NAV_ACTION_USER},
        {"zelk://emails/", wxWEBVIEW_NAV_ACTION_USER},
    };
    for (const auto& r : refused) {
        wxWebViewEvent event(wxEVT_WEBVIEW_NEWWINDOW, view->GetId(), r.url, "_blank", r.action);
        view->HandleWindowEvent(event);
    }
    rig.runner.Pump();
    EXPECT_EQ(rig.BrowserTabs(), 1u);
    // A click on the link as the view receives the user's: given to the
    // view's own widget, not through the display, which other programs share.
    ClickInside(*view);
    // The real click on the full-page link must add exactly one tab, and that tab shows /next.
    ASSERT_TRUE(rig.runner.PumpUntil([&] { return rig.BrowserTabs() == 2; }));
    auto* opened = dynamic_cast<ZBR_Frame*>(rig.tabs->GetCurrentPage());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->Dialog().Address(), wxString(site.Url("/next")).ToStdWstring());
    // Pumping again and still counting two tabs shows that nothing else opened after the click.
    rig.runner.Pump();
    EXPECT_EQ(rig.BrowserTabs(), 2u);
}
