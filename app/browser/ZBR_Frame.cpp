#include "app/browser/ZBR_Frame.h"

#include "app/CZelk3App.h"
#include "app/CommandIds.h"
#include "app/browser/BrowserTabs.h"
#include "app/browser/ZBR_Dialog.h"
#include "foundation/CStringTable.h"

#include <wx/artprov.h>
#include <wx/aui/auibook.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {
constexpr std::size_t kCaptionEnds = 20;
constexpr char kLinkOpen[] = "<Hyperlink>";
constexpr char kLinkClose[] = "</Hyperlink>";
} // namespace

std::wstring ZBR_Frame::TabCaption(const std::wstring& address)
{
    if (address.size() <= kCaptionLimit)
        return address;
    return address.substr(0, kCaptionEnds) + L"..." + address.substr(address.size() - kCaptionEnds);
}

ZBR_Frame* ZBR_Frame::Open(wxAuiNotebook& tabs)
{
    auto* frame = new ZBR_Frame(&tabs);
    AddBrowserTab(tabs, frame, TabCaption(frame->Dialog().Address()), frame->Dialog().Address());
    return frame;
}

ZBR_Frame::ZBR_Frame(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    wxWindow* bar = CreateMessageBar();
    m_dialog = new ZBR_Dialog(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(bar, 0, wxEXPAND);
    sizer->Add(m_dialog, 1, wxEXPAND | wxALL, 4);
    SetSizer(sizer);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnToggleSource(); }, kToggleSourceId);
    Bind(wxEVT_MENU,
         [](wxCommandEvent&) { wxGetApp().Help().DisplayTopic(L"interface_internal_browser.htm"); },
         ID_HELP_CONTEXT);
}

wxWindow* ZBR_Frame::CreateMessageBar()
{
    auto* bar = new wxPanel(this);
    bar->SetBackgroundColour(wxColour(255, 250, 214));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(bar, wxID_ANY, BrowserTabBitmap()), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 4);
    auto* title = new wxStaticText(bar, wxID_ANY, LoadStringText(160));
    title->SetFont(title->GetFont().Bold());
    row->Add(title, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
    // String 159 marks its link: "Use this browser to <Hyperlink>...</Hyperlink>."
    const wxString text = LoadStringText(159);
    const int open = text.Find(kLinkOpen);
    const int close = text.Find(kLinkClose);
    if (open == wxNOT_FOUND || close < open) {
        row->Add(new wxStaticText(bar, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    } else {
        const wxString before = text.Left(open);
        const wxString link = text.Mid(open + sizeof(kLinkOpen) - 1,
                                       close - open - (sizeof(kLinkOpen) - 1));
        const wxString after = text.Mid(close + sizeof(kLinkClose) - 1);
        row->Add(new wxStaticText(bar, wxID_ANY, before), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
        auto* hyperlink = new wxHyperlinkCtrl(bar, kToggleSourceId, link, wxString());
        hyperlink->Bind(wxEVT_HYPERLINK, [this](wxHyperlinkEvent&) { OnToggleSource(); });
        row->Add(hyperlink, 0, wxALIGN_CENTER_VERTICAL);
        row->Add(new wxStaticText(bar, wxID_ANY, after), 0, wxALIGN_CENTER_VERTICAL);
    }
    bar->SetSizer(row);
    return bar;
}

void ZBR_Frame::OnToggleSource()
{
    m_dialog->ToggleSource();
}
