// The "Help" page: help, the maker's web pages and the About box.
#include "foundation/CStringTable.h"
#include "app/CommandIds.h"
#include "app/ribbon/RibbonPages.h"

#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>

// The page label comes from the string table, and the page has no id of its own.
wxRibbonPage* BuildHelpPage(RIBBON_BUILD& build)
{
    auto* page = new wxRibbonPage(build.bar, wxID_ANY, LoadStringText(540));

    wxRibbonButtonBar* help = AddButtonBar(build, page, 390);
    AddCommand(build, help, ID_HELP, ButtonKind::Large);
    // The three web-page commands are small buttons beside the large Help button.
    for (const int id : {ID_ONLINE_SUPPORT, ID_HOME_PAGE, ID_COMPANY_SITE})
        AddCommand(build, help, id, ButtonKind::Small);

    // The group takes the caption of ID_APP_ABOUT as its title, while its button runs ID_ABOUT.
    wxRibbonButtonBar* about = AddButtonBarTitled(build, page, ID_APP_ABOUT);
    AddCommand(build, about, ID_ABOUT, ButtonKind::Large);
    return page;
}
