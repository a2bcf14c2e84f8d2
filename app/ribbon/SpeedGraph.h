#pragma once
// The download-speed graph of the ribbon's "Status" group: bars of the bytes
// per second that went through the engine's bandwidth limit, sampled once a
// second, with the speed as "N KB/s". UI thread.
class C2DPushGraph;
class wxWindow;

C2DPushGraph* CreateSpeedGraph(wxWindow* parent);

// Switches the engine's bandwidth limit's byte counting on and lets the
// graph sample it; Disconnect stops the sampling (waiting for a running
// sample). Without an engine core the graph has no source.
void ConnectSpeedGraph(C2DPushGraph& graph);
void DisconnectSpeedGraph(C2DPushGraph& graph);
