// The "File" page: what the application menu offers. New projects, project
// files, export, settings, the recent projects, the theme and Exit.
#include "foundation/CStringTable.h"
#include "app/CommandIds.h"
#include "app/ribbon/RibbonPages.h"

#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>

// Unlike the other pages, this page carries the id ID_FILE_PAGE and takes its label from that
// command's caption.
wxRibbonPage* BuildFilePage(RIBBON_BUILD& build)
{
    auto* page = new wxRibbonPage(build.bar, ID_FILE_PAGE, CommandCaption(ID_FILE_PAGE));

    // The kinds of new project are in the button's drop-down.
    wxRibbonButtonBar* scan = AddButtonBar(build, page, 354);
    // A hybrid button: its main part runs the command and its arrow opens the drop-down.
    AddCommand(build, scan, ID_NEW_PROJECT, ButtonKind::Hybrid);

    wxRibbonButtonBar* project = AddButtonBar(build, page, 541);
    AddCommand(build, project, ID_OPEN_PROJECT, ButtonKind::Large);
    AddCommand(build, project, ID_SAVE_PROJECT, ButtonKind::Large);
    // Small buttons may shrink to the medium or small layout when the ribbon is short of room.
    AddCommand(build, project, ID_SAVE_PROJECT_AS, ButtonKind::Small);
    AddCommand(build, project, ID_NEW_FROM_TEMPLATE, ButtonKind::Small);
    // A drop-down button that is never shown larger than medium.
    AddCommand(build, project, ID_RECENT_PROJECTS, ButtonKind::SmallDropdown);

    // The export group is titled with the export command's own caption.
    wxRibbonButtonBar* exportBar = AddButtonBarTitled(build, page, ID_EXPORT_RESULTS);
    AddCommand(build, exportBar, ID_EXPORT_RESULTS, ButtonKind::Hybrid);

    wxRibbonButtonBar* settings = AddButtonBar(build, page, 632);
    AddCommand(build, settings, ID_EDIT_SETTINGS, ButtonKind::Large);
    AddCommand(build, settings, ID_BACKUP_SETTINGS, ButtonKind::Small);
    AddCommand(build, settings, ID_RESTORE_SETTINGS, ButtonKind::Small);

    wxRibbonButtonBar* program = AddButtonBar(build, page, 57344);
    AddCommand(build, program, ID_PROGRAM_SETTINGS, ButtonKind::Large);
    // A large drop-down button, for a choice between several styles.
    AddCommand(build, program, ID_STYLE, ButtonKind::Dropdown);
    AddCommand(build, program, ID_APP_EXIT, ButtonKind::Large);
    return page;
}
