#include "app/MonitorPanelLinks.h"

#include "app/CZELK3_Window.h"
#include "app/panes/MonitorPanelIds.h"
#include "app/views/ResultWindows.h"
#include "engine/CZelkMainCore.h"

namespace {

// The queue's lists: 1 processed without errors, 2 failed, 3 ignored.
void OpenQueueList(CZELK3_Window& frame, int view)
{
    if (CZelkMainCore* core = CZelkMainCore::GetInstance())
        frame.ResultViews().ShowQueueView(core->GetQueue(), view);
}

// The settings pages come with their own work; until then a click opens nothing.
void OpenSettingsPage(CZELK3_Window&, int) {}

} // namespace

void OpenMonitorPanelLink(CZELK3_Window& frame, int itemId)
{
    switch (itemId) {
    case MonitorPanelIds::kProcessed:
        OpenQueueList(frame, 1);
        break;
    case MonitorPanelIds::kBadLinks:
        OpenQueueList(frame, 2);
        break;
    case MonitorPanelIds::kIgnoredLinks:
        OpenQueueList(frame, 3);
        break;
    default:
        OpenSettingsPage(frame, itemId);
        break;
    }
}
