#pragma once
// What a click on a link of the project monitor panel opens: the three queue
// counters open the queue's list of their kind; every other link opens the
// settings page of what it shows. UI thread.
//
// Seams: the queue views and the settings pages are being built apart from
// this; until they land a click opens nothing.
class CZELK3_Window;

void OpenMonitorPanelLink(CZELK3_Window& frame, int itemId);
