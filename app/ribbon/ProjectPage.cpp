// The "Project" page: run control, the log window and the bandwidth.
#include "foundation/CStringTable.h"
#include "app/CommandIds.h"
#include "app/panes/C2DPushGraph.h"
#include "app/ribbon/RibbonPages.h"
#include "app/ribbon/SpeedGraph.h"

#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/sizer.h>

wxRibbonPage* BuildProjectPage(RIBBON_BUILD& build)
{
    auto* page = new wxRibbonPage(build.bar, wxID_ANY, LoadStringText(541));

    wxRibbonButtonBar* scan = AddButtonBar(build, page, 392);
    // The three run commands always stay large.
    for (const int id : {ID_RUN, ID_PAUSE, ID_STOP})
        AddCommand(build, scan, id, ButtonKind::Large);

    // The speed graph stands in the group beside its buttons.
    wxRibbonButtonBar* status = AddButtonBar(build, page, 393);
    AddCommand(build, status, ID_SHOW_LOG_WINDOW, ButtonKind::Large);
    // The parent is the wxRibbonPanel that AddButtonBar made for this group.
    wxWindow* statusPanel = status->GetParent();
    // The graph is made as a child of that panel, so it can share the panel's sizer with the
    // button bar.
    build.speedGraph = CreateSpeedGraph(statusPanel);
    auto* statusSizer = new wxBoxSizer(wxHORIZONTAL);
    statusSizer->Add(build.speedGraph, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    statusSizer->Add(status, 0, wxEXPAND);
    // The panel's horizontal sizer puts the graph to the left of the buttons, centred vertically
    // with a 2-pixel border. The button bar stretches.
    statusPanel->SetSizer(statusSizer);

    wxRibbonButtonBar* bandwidth = AddButtonBar(build, page, 387);
    AddCommand(build, bandwidth, ID_SCHEDULER, ButtonKind::Large);
    AddCommand(build, bandwidth, ID_BANDWIDTH_LIMIT, ButtonKind::Dropdown);
    AddCommand(build, bandwidth, ID_THREADS_LIMIT, ButtonKind::Dropdown);

    // Set in BuildMainRibbon from the program key; without it the page has no developer group.
    if (build.showDeveloperArea) {
        wxRibbonButtonBar* developer = AddButtonBar(build, page, 215);
        for (const int id : {ID_BOOST_STATISTICS, ID_SEARCH_ENGINES, ID_SCHEMES_EDITOR})
            AddCommand(build, developer, id, ButtonKind::Large);
    }
    return page;
}
