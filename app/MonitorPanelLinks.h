#pragma once
// What a click on a link of the project monitor panel opens: the three queue
// counters open the queue's list of their kind; the other links open the
// settings page of what they show, alone, on a copy of its store. After OK
// the project is marked changed, the application settings are saved, the
// line's own step runs and the engine is asked to apply the settings. A
// line whose page is not built opens nothing. UI thread.
class CZELK3_Window;

void OpenMonitorPanelLink(CZELK3_Window& frame, int itemId);
