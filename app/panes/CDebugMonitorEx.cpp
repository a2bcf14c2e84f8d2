/*
 * Builds the monitor pane and refreshes it from a 250 ms timer. Each tick copies the monitor
 * figures once. From that one copy it updates the thread limit and scale, the three counters, both
 * lists, and one point per graph line. The constructor resets the thread monitor, fills both lists
 * and shows the download list before the timer starts, so the pane has content before its first
 * tick. The radio buttons only switch which list is shown; both lists are filled every tick.
 */
#include "app/panes/CDebugMonitorEx.h"

#include "app/CZelk3App.h"
#include "app/panes/C2DPushGraph.h"
#include "app/panes/MonitorFigures.h"
#include "app/panes/MonitorRowsList.h"
#include "engine/CZelkMainCore.h"
#include "foundation/CStringTable.h"

#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// Line ids shared by AddLine and PushValue.
constexpr int kDownloadLine = 1;
constexpr int kParsingLine = 2;
// The graph's scale reaches a little above the thread limit.
constexpr int kScaleHeadroom = 5;
constexpr int kNumberWidth = 32;
constexpr int kStateWidth = 24;
constexpr int kSizeWidth = 120;

std::wstring Number(std::uint64_t value)
{
    return std::to_wstring(value);
}

wxStaticText* AddCounter(wxWindow* parent, wxSizer* sizer, const wxString& caption)
{
    sizer->Add(new wxStaticText(parent, wxID_ANY, caption), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    // Starts at "0", the same value the shown-value fields start with, so a first figure of 0
    // needs no new text.
    auto* value = new wxStaticText(parent, wxID_ANY, "0", wxDefaultPosition, wxSize(56, -1));
    sizer->Add(value, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    return value;
}

// Sets the label only when the figure differs from the one shown last, then records it, so
// unchanged counters are not relabelled every tick.
template <typename Figure>
void SetTextIfChanged(wxStaticText* control, Figure& shown, Figure value)
{
    if (value != shown) {
        control->SetLabel(std::to_wstring(value));
        shown = value;
    }
}

} // namespace

CDebugMonitorEx::CDebugMonitorEx(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 240), wxTAB_TRAVERSAL,
              "MonitorPane"),
      m_refresh(this, kRefreshTimer)
{
    CreateControls();
    AddColumns();
    TheDebugMonitor().ResetThreadMonitor();
    SetThreadLimit(ReadMonitorFigures().parsingThreadLimit);
    ShowParsingList(false);
    RefreshLists();

    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { RefreshMonitor(); }, kRefreshTimer);
    Bind(wxEVT_HELP,
         [](wxHelpEvent&) { wxGetApp().Help().DisplayTopic(L"interface_monitor_window.htm"); });
    m_showDownloads->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ShowParsingList(false); });
    m_showParsers->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ShowParsingList(true); });
    m_downloads->Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &CDebugMonitorEx::OnDownloadActivated, this);
    m_downloads->Bind(wxEVT_SIZE, &CDebugMonitorEx::OnListSize, this);
    m_parsing->Bind(wxEVT_SIZE, &CDebugMonitorEx::OnListSize, this);
    // Started last, once every handler is bound.
    m_refresh.Start(kRefreshMs);
}

void CDebugMonitorEx::CreateControls()
{
    m_graph = new C2DPushGraph(this, wxID_ANY, wxSize(160, -1), "ThreadsGraph");
    // A scale of 0 to 55 until SetThreadLimit sets the real top.
    m_graph->SetRange(0, 50 + kScaleHeadroom);
    m_graph->SetBackColor(0xCC9966);
    m_graph->SetGridColor(0xC8C8C8);
    m_graph->AddLine(kDownloadLine, 0x00FFFF);
    m_graph->AddLine(kParsingLine, 0xFFFF00);
    m_graph->SetBottomLabel(L"Threads usage");
    m_graph->ShowLabels(true);
    m_graph->ShowGrid(false);

    m_showDownloads = new wxRadioButton(this, wxID_ANY, "Download Queue", wxDefaultPosition,
                                        wxDefaultSize, wxRB_GROUP);
    m_showParsers = new wxRadioButton(this, wxID_ANY, "Parsers Queue");
    m_downloads = new MonitorRowsList(this, "DownloadList");
    m_parsing = new MonitorRowsList(this, "ParsingList");

    auto* choice = new wxBoxSizer(wxHORIZONTAL);
    choice->Add(m_showDownloads, 0, wxRIGHT, 12);
    choice->Add(m_showParsers);
    auto* lists = new wxBoxSizer(wxVERTICAL);
    lists->Add(choice, 0, wxALL, 4);
    lists->Add(m_downloads, 1, wxEXPAND);
    lists->Add(m_parsing, 1, wxEXPAND);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(m_graph, 0, wxEXPAND | wxRIGHT, 4);
    top->Add(lists, 1, wxEXPAND);

    auto* counters = new wxBoxSizer(wxHORIZONTAL);
    m_activeDownloads = AddCounter(this, counters, "Active download threads");
    m_activeParses = AddCounter(this, counters, "Active parsing threads");
    m_bytesReceived = AddCounter(this, counters, "Bytes received");
    // Nothing here measures what the parsers allocate.
    AddCounter(this, counters, "Allocated memory by parsers");

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 1, wxEXPAND);
    sizer->Add(counters, 0, wxTOP | wxBOTTOM, 4);
    SetSizer(sizer);
}

void CDebugMonitorEx::AddColumns()
{
    for (MonitorRowsList* list : {m_downloads, m_parsing}) {
        list->AddColumn("#", kNumberWidth, wxALIGN_RIGHT);
        list->AddColumn("", kStateWidth, wxALIGN_CENTER);
        // Column 2 is the URL column; its width of 32 is replaced by OnListSize on each resize.
        list->AddColumn(LoadStringText(143), 32, wxALIGN_LEFT);
    }
    // Only the parsing list has the fourth, size column.
    m_parsing->AddColumn(LoadStringText(241), kSizeWidth, wxALIGN_LEFT);
}

void CDebugMonitorEx::SetThreadLimit(int limit)
{
    // m_threadLimit starts at 0, so a first limit of 0 changes nothing and leaves the top label
    // empty; a limit of 20 gives a scale up to 25 and the top label "20".
    if (limit == m_threadLimit)
        return;
    m_threadLimit = limit;
    m_graph->SetMaxValue(limit + kScaleHeadroom);
    m_graph->SetTopLabel(Number(static_cast<std::uint64_t>(limit)));
    m_graph->Refresh(false);
}

void CDebugMonitorEx::ShowParsingList(bool parsers)
{
    m_showParsers->SetValue(parsers);
    m_showDownloads->SetValue(!parsers);
    m_downloads->Show(!parsers);
    m_parsing->Show(parsers);
    Layout();
}

void CDebugMonitorEx::RefreshMonitor()
{
    const MONITOR_FIGURES figures = ReadMonitorFigures();
    SetThreadLimit(figures.parsingThreadLimit);
    SetTextIfChanged(m_activeDownloads, m_downloadsShown, figures.activeDownloads);
    SetTextIfChanged(m_activeParses, m_parsesShown, figures.activeParses);
    SetTextIfChanged(m_bytesReceived, m_bytesShown, figures.receivedBytes);
    RefreshLists();
    // Both points are pushed before one UpdateGraph, which scrolls by what was pushed.
    m_graph->PushValue(figures.activeDownloads, kDownloadLine);
    m_graph->PushValue(figures.activeParses, kParsingLine);
    m_graph->UpdateGraph();
}

void CDebugMonitorEx::RefreshLists()
{
    std::vector<MonitorRowsList::Row> downloads;
    for (const std::wstring& url : TheDebugMonitor().GetDownloadRows())
        downloads.push_back({Number(downloads.size() + 1), url.empty() ? L"" : L"->", url});
    m_downloads->SetRows(std::move(downloads));

    std::vector<MonitorRowsList::Row> parsing;
    for (const CDebugMonitor::ParsingRow& row : TheDebugMonitor().GetParsingRows())
        parsing.push_back({Number(parsing.size() + 1), row.busy ? L"->" : L"", row.url,
                           row.busy ? CDebugMonitor::DocumentSizeText(row.size) : L""});
    m_parsing->SetRows(std::move(parsing));
}

wxString CDebugMonitorEx::ActiveDownloadsText() const
{
    return m_activeDownloads->GetLabel();
}

wxString CDebugMonitorEx::ActiveParsesText() const
{
    return m_activeParses->GetLabel();
}

wxString CDebugMonitorEx::BytesReceivedText() const
{
    return m_bytesReceived->GetLabel();
}

void CDebugMonitorEx::OnDownloadActivated(wxDataViewEvent& event)
{
    const CZelkMainCore* core = CZelkMainCore::GetInstance();
    // The row index is the slot number; a missing core or an item with no row does nothing.
    const int slot = m_downloads->RowOf(event.GetItem());
    if (!core || slot < 0)
        return;
    std::wstring url;
    // The URL is asked of the core now rather than taken from the row's text, and a slot with no
    // URL shows no box.
    core->GetSlotUrl(slot, url);
    if (url.empty())
        return;
    wxMessageDialog box(this, url, LoadStringText(57344), wxOK);
    box.ShowModal();
}

// The URL column takes what the fixed columns leave.
void CDebugMonitorEx::OnListSize(wxSizeEvent& event)
{
    // Skipped first so the list's own size handling still runs.
    event.Skip();
    auto* list = static_cast<MonitorRowsList*>(event.GetEventObject());
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list);
    const int fixed = kNumberWidth + kStateWidth + (list == m_parsing ? kSizeWidth : 0);
    // A 400 px download list with a 17 px scroll bar gives 400 - 56 - 17 - 4 = 323 px; the parsing
    // list also leaves 120 px for sizes, giving 203.
    const int urlWidth = event.GetSize().x - fixed - scrollBar - 4;
    // Only a positive width is set, and only once the URL column exists.
    if (urlWidth > 0 && list->GetColumnCount() > 2)
        list->GetColumn(2)->SetWidth(urlWidth);
}
