#include "app/StartPage.h"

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
    page->SetPage("<html><body><h2>:: " + HtmlText(LoadStringText(560)) + "</h2></body></html>");
    return page;
}
