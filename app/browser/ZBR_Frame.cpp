/*
 * Builds one browser tab: a message bar above the browser content. The bar's link and the menu
 * command both toggle the source view, and the help command opens the browser's help page.
 */
#include "app/browser/ZBR_Frame.h"

#include "app/CZelk3App.h"
#include "app/CommandIds.h"
#include "app/browser/BrowserTabs.h"
#include "app/browser/CMessageBar.h"
#include "app/browser/ZBR_Dialog.h"
#include "foundation/CStringTable.h"

#include <wx/aui/auibook.h>
#include <wx/sizer.h>

namespace {
constexpr std::size_t kCaptionEnds = 20;
} // namespace

std::wstring ZBR_Frame::TabCaption(const std::wstring& address)
{
    if (address.size() <= kCaptionLimit)
        return address;
    // An 80-character address becomes its first 20 characters, "..." and its last 20, 43 in all;
    // one of exactly 50 stays whole.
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
    // Made before the dialog and added first, so the bar is on top.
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
    auto* bar = new CMessageBar(this, BrowserTabBitmap(), LoadStringText(160));
    // String 159 marks its link: "Use this browser to <Hyperlink>...</Hyperlink>."
    bar->AddMarkedText(LoadStringText(159), kToggleSourceId, [this] { OnToggleSource(); });
    return bar;
}

void ZBR_Frame::OnToggleSource()
{
    m_dialog->ToggleSource();
}
