/*
 * Builds a pale-yellow bar with an icon beside a column of horizontal lines. The constructor opens
 * the first line with the bold caption, and every Add call appends to whichever line NewLine made
 * last. AddMarkedText splits a text into plain text, a link and plain text around the marks.
 */
#include "app/browser/CMessageBar.h"

#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {
constexpr char kLinkOpen[] = "<Hyperlink>";
constexpr char kLinkClose[] = "</Hyperlink>";
constexpr std::size_t kOpenLength = sizeof(kLinkOpen) - 1;
constexpr std::size_t kCloseLength = sizeof(kLinkClose) - 1;
} // namespace

CMessageBar::CMessageBar(wxWindow* parent, const wxBitmap& icon, const wxString& caption)
    : wxPanel(parent, wxID_ANY)
{
    SetBackgroundColour(wxColour(255, 250, 214));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(this, wxID_ANY, icon), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    m_lines = new wxBoxSizer(wxVERTICAL);
    row->Add(m_lines, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
    SetSizer(row);
    // Must come before the caption, since m_line is null until a line exists.
    NewLine();
    auto* title = new wxStaticText(this, wxID_ANY, caption);
    title->SetFont(title->GetFont().Bold());
    m_line->Add(title, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
}

void CMessageBar::NewLine()
{
    m_line = new wxBoxSizer(wxHORIZONTAL);
    m_lines->Add(m_line, 0, wxTOP, 2);
}

void CMessageBar::AddText(const wxString& text)
{
    m_line->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL);
}

wxHyperlinkCtrl* CMessageBar::AddLink(int id, const wxString& text, std::function<void()> onClick)
{
    auto* link = new wxHyperlinkCtrl(this, id, text, wxString());
    link->Bind(wxEVT_HYPERLINK, [onClick = std::move(onClick)](wxHyperlinkEvent&) { onClick(); });
    m_line->Add(link, 0, wxALIGN_CENTER_VERTICAL);
    return link;
}

void CMessageBar::AddMarkedText(const wxString& text, int id, std::function<void()> onClick)
{
    const int open = text.Find(kLinkOpen);
    const int close = text.Find(kLinkClose);
    // Only the first open mark and the first close mark count. A missing close (wxNOT_FOUND, -1)
    // or one before the open gives plain text.
    if (open == wxNOT_FOUND || close < open) {
        AddText(text);
        return;
    }
    AddText(text.Left(open));
    // Example: "See <Hyperlink>here</Hyperlink>." has open 4 and close 19, so the link is Mid(15,
    // 19-4-11 = 4), "here", between "See " and ".". Empty outer parts still add empty texts.
    AddLink(id, text.Mid(open + kOpenLength, close - open - kOpenLength), std::move(onClick));
    AddText(text.Mid(close + kCloseLength));
}
