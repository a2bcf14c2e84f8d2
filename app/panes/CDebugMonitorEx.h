#pragma once
// The thread monitor in the "Monitor" pane: a graph of the active downloads
// and parsing threads over time, the two counts (and the bytes received) as
// numbers, the list of the fifty download slots with the URL each loads, and
// the list of the documents being parsed with their sizes; two radio
// buttons pick the list shown.
//
// Every 250 ms (timer 104) it copies the figures out of the monitor hub and
// then draws from the copy: counters only when they changed, list rows only
// when their texts changed, one point per graph line. A double click on a
// busy slot's row shows the URL that slot loads; help (F1) shows the
// window's page of the help book. UI thread.
#include <wx/panel.h>
#include <wx/timer.h>

#include <cstdint>

class C2DPushGraph;
class MonitorRowsList;
class wxDataViewEvent;
class wxRadioButton;
class wxStaticText;

class CDebugMonitorEx : public wxPanel
{
public:
    static constexpr int kRefreshTimer = 104;
    static constexpr int kRefreshMs = 250;

    explicit CDebugMonitorEx(wxWindow* parent);

    // Timer 104's work.
    void RefreshMonitor();
    // Shows the parsing list (true) or the download list.
    void ShowParsingList(bool parsers);

    C2DPushGraph& Graph() const { return *m_graph; }
    MonitorRowsList& DownloadList() const { return *m_downloads; }
    MonitorRowsList& ParsingList() const { return *m_parsing; }
    // The numbers shown under the lists.
    wxString ActiveDownloadsText() const;
    wxString ActiveParsesText() const;
    wxString BytesReceivedText() const;

private:
    void CreateControls();
    void AddColumns();
    void SetThreadLimit(int limit);
    void RefreshLists();
    void OnDownloadActivated(wxDataViewEvent& event);
    void OnListSize(wxSizeEvent& event);

    wxTimer m_refresh;
    C2DPushGraph* m_graph = nullptr;
    MonitorRowsList* m_downloads = nullptr;
    MonitorRowsList* m_parsing = nullptr;
    wxRadioButton* m_showDownloads = nullptr;
    wxRadioButton* m_showParsers = nullptr;
    wxStaticText* m_activeDownloads = nullptr;
    wxStaticText* m_activeParses = nullptr;
    wxStaticText* m_bytesReceived = nullptr;
    int m_threadLimit = 0;
    // The values shown last.
    int m_downloadsShown = 0;
    int m_parsesShown = 0;
    std::uint64_t m_bytesShown = 0;
};
