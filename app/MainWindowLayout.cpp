/*
 * Builds the two docking panes and moves the pane layout and the window placement to and from the
 * profile. AddDockingPanes sets the defaults. RestorePaneLayout must come after it, because a
 * saved perspective only repositions panes that were already added under those names. Captions are
 * set again after loading, since a perspective carries the captions that were in use when it was
 * saved.
 */
#include "app/MainWindowLayout.h"

#include "foundation/CStringTable.h"
#include "app/ProgramKey.h"
#include "app/WindowPlacement.h"
#include "app/panes/MonitorPane.h"
#include "app/panes/ProjectPropertiesPane.h"

#include <wx/aui/framemanager.h>
#include <wx/display.h>
#include <wx/toplevel.h>

namespace {

constexpr wchar_t kSettingsSection[] = L"Settings";
constexpr wchar_t kPanesSection[] = L"Panes Layout";

void SetCaptions(wxAuiManager& panes)
{
    panes.GetPane(kPaneMonitor).Caption(LoadStringText(497));
    panes.GetPane(kPaneProjectProperties).Caption(LoadStringText(501));
}

} // namespace

void AddDockingPanes(wxAuiManager& panes)
{
    wxWindow* dockArea = panes.GetManagedWindow();
    // The monitor is the outer pane, so it spans the whole width.
    panes.AddPane(CreateMonitorPaneContent(dockArea), wxAuiPaneInfo()
                                                          .Name(kPaneMonitor)
                                                          .Bottom()
                                                          .Layer(1)
                                                          .BestSize(-1, 240)
                                                          .FloatingSize(600, 240));
    panes.AddPane(CreateProjectPropertiesContent(dockArea), wxAuiPaneInfo()
                                                                .Name(kPaneProjectProperties)
                                                                .Left()
                                                                .Layer(0)
                                                                .BestSize(240, -1)
                                                                .FloatingSize(240, 400));
    SetCaptions(panes);
}

void RestorePaneLayout(wxAuiManager& panes)
{
    // Passing false defers the redraw to the Update below; a missing value leaves the defaults in
    // place.
    if (const auto layout = ReadProfileString(kPanesSection, L"Layout"))
        panes.LoadPerspective(*layout, false);
    SetCaptions(panes);
    panes.Update();
}

void SavePaneLayout(wxAuiManager& panes)
{
    WriteProfileString(kPanesSection, L"Layout", panes.SavePerspective().ToStdWstring());
}

void RestoreWindowPlacement(wxTopLevelWindow& window, wxRect& normalRect)
{
    const auto saved = ReadProfileString(kSettingsSection, L"Window Position");
    const auto placement = saved ? ParseWindowPlacement(*saved) : std::nullopt;
    const wxRect rect =
        placement ? wxRect(placement->left, placement->top, placement->width, placement->height)
                  : wxRect();
    // The saved place is used only when it parses and a point 16 pixels inside its top-left corner
    // lies on some display. Otherwise the window is centred, and its centred rectangle becomes the
    // restored one.
    if (!placement ||
        wxDisplay::GetFromPoint(rect.GetPosition() + wxPoint(16, 16)) == wxNOT_FOUND) {
        window.Centre();
        normalRect = window.GetRect();
        return;
    }
    window.SetSize(rect);
    // normalRect keeps the unmaximised rectangle, which SaveWindowPlacement writes back while the
    // window stays maximised.
    normalRect = rect;
    if (placement->maximized)
        window.Maximize();
}

void SaveWindowPlacement(const wxTopLevelWindow& window, const wxRect& normalRect)
{
    const bool maximized = window.IsMaximized();
    // A maximised or minimised window's own rectangle is not its restored one, so the kept
    // normalRect is saved instead. The flag records maximised only; a minimised state is not kept.
    const wxRect rect = maximized || window.IsIconized() ? normalRect : window.GetRect();
    WriteProfileString(kSettingsSection, L"Window Position",
                       FormatWindowPlacement({rect.x, rect.y, rect.width, rect.height, maximized}));
}
