/*
 * Fills MONITOR_FIGURES from the getters of the debug monitor hub and, when a main core instance
 * exists, from its queue's counters. Without a core the four queue counts stay 0, so the panel
 * shows 0 processed.
 */
#include "app/panes/MonitorFigures.h"

#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"

MONITOR_FIGURES ReadMonitorFigures()
{
    const CDebugMonitor& hub = TheDebugMonitor();
    MONITOR_FIGURES figures;
    figures.activeDownloads = hub.GetActiveDownloads();
    figures.activeParses = hub.GetActiveParses();
    figures.receivedBytes = hub.GetReceivedBytes();
    figures.results = hub.GetResultsCount();
    figures.parsingThreadLimit = hub.GetParsingThreadLimit();
    if (const CZelkMainCore* core = CZelkMainCore::GetInstance())
        core->GetQueue().GetCounters(figures.waiting, figures.all, figures.skipped, figures.bad);
    return figures;
}
