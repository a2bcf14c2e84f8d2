#pragma once
// The download-speed graph of the ribbon's "Status" group: bars of the bytes
// per second that went through the engine's bandwidth limit, sampled once a
// second, with the speed as "N KB/s". UI thread.
class C2DPushGraph;
class wxWindow;

C2DPushGraph* CreateSpeedGraph(wxWindow* parent);

// Switches the bandwidth limit's byte counting on and lets the graph sample
// it; Disconnect stops the sampling (waiting for a running sample).
// Seam: the engine's bandwidth limit is being built; until it lands the
// graph has no source and stays at 0 KB/s.
void ConnectSpeedGraph(C2DPushGraph& graph);
void DisconnectSpeedGraph(C2DPushGraph& graph);
