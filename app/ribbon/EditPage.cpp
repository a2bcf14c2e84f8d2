// The "Edit" page: the queue and the commands on the active list.
#include "foundation/CStringTable.h"
#include "app/CommandIds.h"
#include "app/ribbon/RibbonPages.h"

#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>

wxRibbonPage* BuildEditPage(RIBBON_BUILD& build)
{
    auto* page = new wxRibbonPage(build.bar, wxID_ANY, LoadStringText(539));

    wxRibbonButtonBar* queue = AddButtonBar(build, page, 388);
    AddCommand(build, queue, ID_ADD_LINK, ButtonKind::Large);
    AddCommand(build, queue, ID_PAUSE_QUEUE, ButtonKind::Toggle);

    // Each split button is followed by its domain and subfolder variants.
    wxRibbonButtonBar* selection = AddButtonBar(build, page, 389);
    const int groups[][3] = {{ID_RESCAN, ID_RESCAN_DOMAIN, ID_RESCAN_SUBFOLDER},
                             {ID_DELETE, ID_DELETE_DOMAIN, ID_DELETE_SUBFOLDER},
                             {ID_SKIP, ID_SKIP_DOMAIN, ID_SKIP_SUBFOLDER}};
    for (const auto& group : groups) {
        AddCommand(build, selection, group[0], ButtonKind::Hybrid);
        AddCommand(build, selection, group[1], ButtonKind::Small);
        AddCommand(build, selection, group[2], ButtonKind::Small);
    }
    return page;
}
