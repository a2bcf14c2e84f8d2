#include "app/views/CResultFrame.h"

#include "app/CZelk3App.h"
#include "app/CommandIds.h"
#include "app/views/CResultView.h"
#include "app/views/ResultWindows.h"

#include <wx/aui/auibook.h>
#include <wx/sizer.h>

namespace {
constexpr wchar_t kResultsHelpTopic[] = L"interface_results.htm";
}

CResultFrame::CResultFrame(wxWindow* parent, ResultWindows* host)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, parent ? parent->GetClientSize() : wxDefaultSize,
              wxTAB_TRAVERSAL | wxNO_BORDER, "CResultFrame"),
      m_host(host), m_view(new CResultView(*this, m_handover)), m_timer(this)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_view, 1, wxEXPAND);
    SetSizer(sizer);
    Layout();
    Bind(wxEVT_TIMER, &CResultFrame::OnTimer, this);
    Bind(wxEVT_MENU, &CResultFrame::OnHelp, this, ID_HELP_CONTEXT);
    Bind(wxEVT_MENU, &CResultFrame::OnCloseTab, this, ID_CLOSE_RESULT_TAB);
    m_timer.Start(kRefreshMs);
}

CResultFrame::~CResultFrame()
{
    // The view is a child and would go after this frame's handover, which
    // engine threads reach through it until it has left its source.
    StopUpdates();
}

std::wstring CResultFrame::HelpTopic() const
{
    return m_helpTopic.empty() ? kResultsHelpTopic : m_helpTopic;
}

void CResultFrame::StopUpdates()
{
    m_timer.Stop();
    m_view->DetachSource();
}

void CResultFrame::OnTimer(wxTimerEvent&)
{
    ApplyUpdates();
}

void CResultFrame::ApplyUpdates()
{
    const ResultFrameHandover::Updates updates = m_handover.Take();
    if (updates.caption != m_appliedCaption) {
        m_appliedCaption = updates.caption;
        ApplyTitle();
    }
    // Set only when changed: a virtual list keeps its scroll position and
    // redraws nothing for it.
    if (m_view->GetItemCount() != updates.itemCount)
        m_view->SetItemCount(updates.itemCount);
    m_view->RedrawChanged(updates.redrawAll, updates.firstRow, updates.lastRow);
}

// The tab shows the frame's title.
void CResultFrame::ApplyTitle()
{
    SetLabel(m_appliedCaption);
    if (auto* tabs = dynamic_cast<wxAuiNotebook*>(GetParent())) {
        const int page = tabs->GetPageIndex(this);
        if (page != wxNOT_FOUND)
            tabs->SetPageText(static_cast<std::size_t>(page), m_appliedCaption);
    }
}

void CResultFrame::OnHelp(wxCommandEvent&)
{
    wxGetApp().Help().DisplayTopic(HelpTopic());
}

void CResultFrame::OnCloseTab(wxCommandEvent&)
{
    if (m_host)
        m_host->CloseFrameLater(this);
}
