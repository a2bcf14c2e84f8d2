#include "app/ribbon/SpeedGraph.h"

#include "app/panes/C2DPushGraph.h"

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

void ConnectSpeedGraph(C2DPushGraph&) {}

void DisconnectSpeedGraph(C2DPushGraph& graph)
{
    graph.SetSpeedSource({});
}
