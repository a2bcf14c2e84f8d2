/*
 * Builds the report tab. Open creates the panel and adds it as the current tab. The constructor
 * puts the HTML control in a sizer and loads the built-in form once, with the transient report
 * values filled in.
 */
#include "app/browser/BR_Frame.h"

#include "app/browser/BrowserTabs.h"
#include "app/browser/CHtmlCtrl.h"
#include "app/browser/FillReportForm.h"
#include "foundation/BuiltinResources.h"
#include "foundation/GlobalSettings.h"
#include "platform/TextCodec.h"

#include <wx/aui/auibook.h>
#include <wx/sizer.h>

namespace {
constexpr wchar_t kTitle[] = L"Submit BugReport";
}

BR_Frame* BR_Frame::Open(wxAuiNotebook& tabs)
{
    auto* frame = new BR_Frame(&tabs);
    AddBrowserTab(tabs, frame, kTitle, kTitle);
    return frame;
}

BR_Frame::BR_Frame(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    m_html = new CHtmlCtrl;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (m_html->Create(this))
        sizer->Add(m_html, 1, wxEXPAND);
    SetSizer(sizer);

    // Filled now, from the values of this report: a later report's values
    // never reach this tab.
    const std::string form(FindBuiltinResource(kFormPage).value_or(std::string_view()));
    std::wstring page = FillReportForm(form, theTransientSettings.GetString(L"ErrorDescription"),
                                       theTransientSettings.GetString(L"AffectedLinks"));
    // When filling yields nothing, the unfilled form is shown, converted from UTF-8.
    if (page.empty())
        page = FromUtf8(form);
    m_html->SetHtmlText(page);
}
