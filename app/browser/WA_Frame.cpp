/*
 * Keeps one login tab in the notebook. Open selects an existing WA_Frame page or adds a new one,
 * and the dialog's close callback removes the page once the current event is done.
 */
#include "app/browser/WA_Frame.h"

#include "app/browser/BrowserTabs.h"
#include "app/browser/WA_Dialog.h"
#include "foundation/CStringTable.h"

#include <wx/aui/auibook.h>
#include <wx/sizer.h>

namespace {
constexpr unsigned kCaption = 559;
}

WA_Frame* WA_Frame::Open(wxAuiNotebook& tabs)
{
    for (std::size_t i = 0; i < tabs.GetPageCount(); ++i) {
        if (auto* open = dynamic_cast<WA_Frame*>(tabs.GetPage(i))) {
            tabs.SetSelection(i);
            return open;
        }
    }
    auto* frame = new WA_Frame(tabs);
    AddBrowserTab(tabs, frame, LoadStringText(kCaption), frame->Dialog().LoginAddress());
    return frame;
}

WA_Frame::WA_Frame(wxAuiNotebook& tabs) : wxPanel(&tabs, wxID_ANY), m_tabs(tabs)
{
    m_dialog = new WA_Dialog(this, [this] { CloseTab(); });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_dialog, 1, wxEXPAND);
    SetSizer(sizer);
}

void WA_Frame::CloseTab()
{
    // Deleting the page destroys this frame and its dialog, so it waits until the handler that
    // called Answer has returned. The index check skips a page already removed.
    CallAfter([this] {
        const int index = m_tabs.GetPageIndex(this);
        if (index != wxNOT_FOUND)
            m_tabs.DeletePage(static_cast<std::size_t>(index));
    });
}
