// The ribbon of the main window: its four pages, the developer group when
// the program key asks for it, and the "Project" page in front.
#include "app/ProgramKey.h"
#include "app/ribbon/RibbonPages.h"

#include <wx/ribbon/bar.h>

wxRibbonBar* BuildMainRibbon(wxWindow* parent, const CCommandStateTable& commands,
                             std::vector<wxRibbonButtonBar*>& buttonBars, C2DPushGraph*& speedGraph)
{
    auto* bar = new wxRibbonBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS);
    std::uint32_t developer = 0;
    RIBBON_BUILD build;
    build.bar = bar;
    build.commands = &commands;
    build.showDeveloperArea = ReadProgramDword(L"ShowBoostStat", developer) && developer != 0;
    BuildFilePage(build);
    wxRibbonPage* project = BuildProjectPage(build);
    BuildEditPage(build);
    BuildHelpPage(build);
    buttonBars = std::move(build.buttonBars);
    speedGraph = build.speedGraph;
    bar->Realize();
    bar->SetActivePage(project);
    return bar;
}
