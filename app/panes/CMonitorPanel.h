#pragma once
// The "Project properties" pane: what the open project is and how far it
// has got (its name, results found, processed, bad and ignored links, bytes
// received), its limits and which filters are on. Filter and limit lines are
// links; a click reaches the main window as EVT_TASK_PANEL_LINK with the
// item's id (MonitorPanelIds), which opens the matching page or queue view.
//
// The counters are pulled every 500 ms (timer 107) from the monitor hub and
// the queue; a line is rewritten only when its value changed. The settings
// lines follow the settings stores whenever FillFilterItems runs: at once,
// and on every status refresh of the main window. The results limit itself
// is watched by the engine; the panel only shows it. Help (F1) shows the
// panel's page of the help book. UI thread.
#include "app/panes/TaskPanel.h"

#include <wx/timer.h>

#include <cstdint>

class CMonitorPanel : public TaskPanel
{
public:
    static constexpr int kRefreshTimer = 107;
    static constexpr int kRefreshMs = 500;

    explicit CMonitorPanel(wxWindow* parent);

    // The project and filter lines from the settings stores.
    void FillFilterItems();
    // The counter lines from the engine's figures (timer 107).
    void RefreshCounters();

private:
    void BuildItems();
    // Rewrites the line's caption with the value when it differs from the
    // value shown last.
    template <class Value>
    void ShowCounter(int id, Value value, Value& shown, const std::wstring& text);
    void OnRefreshTimer(wxTimerEvent& event);

    wxTimer m_refresh;
    // The values shown last; nothing is shown before the first refresh.
    std::uint64_t m_bytesShown = UINT64_MAX;
    int m_processedShown = -1;
    int m_badShown = -1;
    int m_ignoredShown = -1;
    int m_resultsShown = -1;
};
