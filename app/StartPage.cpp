#include "app/StartPage.h"

#include "app/CommandIds.h"
#include "foundation/CStringTable.h"

#include <wx/html/htmlwin.h>

namespace {

// A text of the table shown as HTML text, never as markup.
wxString HtmlText(const std::wstring& text)
{
    wxString out;
    for (const wchar_t c : text) {
        switch (c) {
        case L'&':
            out += "&amp;";
            break;
        case L'<':
            out += "&lt;";
            break;
        case L'>':
            out += "&gt;";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

} // namespace

wxWindow* CreateStartPage(wxWindow* parent)
{
    auto* page = new wxHtmlWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxHW_SCROLLBAR_AUTO, "StartPage");
    page->SetPage("<html><body><h2>:: " + HtmlText(LoadStringText(560)) +
                  "</h2><p><a href=\"zelk://wizard/\">" + HtmlText(LoadStringText(137)) +
                  "</a></p></body></html>");
    // The wizard link opens the new-project wizard with no preset kind.
    page->Bind(wxEVT_HTML_LINK_CLICKED, [page](wxHtmlLinkEvent& event) {
        if (event.GetLinkInfo().GetHref() == "zelk://wizard/")
            wxPostEvent(wxGetTopLevelParent(page), wxCommandEvent(wxEVT_MENU, ID_NEW_PROJECT));
    });
    return page;
}
