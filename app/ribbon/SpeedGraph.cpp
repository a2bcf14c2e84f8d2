/*
 * Builds the ribbon's speed graph and links it to the engine's bandwidth limit. CreateSpeedGraph
 * gives the graph a fixed range and one line drawn as bars. ConnectSpeedGraph turns on byte
 * counting and gives the graph a sampling function, and DisconnectSpeedGraph clears that function.
 */
#include "app/ribbon/SpeedGraph.h"

#include "app/panes/C2DPushGraph.h"
#include "engine/BANDWIDTH_LIMIT.h"
#include "engine/CZelkMainCore.h"

namespace {

constexpr int kSpeedLine = 1;
constexpr int kFixedMaximum = 65536;

} // namespace

C2DPushGraph* CreateSpeedGraph(wxWindow* parent)
{
    auto* graph = new C2DPushGraph(parent, wxID_ANY, wxSize(150, 56), "SpeedGraph");
    graph->SetRange(0, kFixedMaximum);
    graph->SetBackColor(0xCC9966);
    graph->SetGridColor(0xC8C8C8);
    graph->AddLine(kSpeedLine, 0xFFFFFF);
    graph->SetLineBarMode(kSpeedLine, true);
    graph->ShowLabels(true);
    return graph;
}

void ConnectSpeedGraph(C2DPushGraph& graph)
{
    const CZelkMainCore* core = CZelkMainCore::GetInstance();
    BANDWIDTH_LIMIT* limit = core ? core->GetBandwidthLimit() : nullptr;
    if (!limit)
        return;
    limit->SetCounting(true);
    // The lambda holds the raw limit pointer, so the limit must outlive the graph's sampling until
    // DisconnectSpeedGraph clears it.
    graph.SetSpeedSource([limit] { return limit->GetTransferredBytes(); });
}

void DisconnectSpeedGraph(C2DPushGraph& graph)
{
    graph.SetSpeedSource({});
}
