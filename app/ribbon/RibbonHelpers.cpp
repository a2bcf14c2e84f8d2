#include "app/CCommandStateTable.h"
#include "foundation/CStringTable.h"
#include "app/ribbon/CommandIcons.h"
#include "app/ribbon/RibbonPages.h"

#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>

namespace {

wxRibbonButtonBar* AddBar(RIBBON_BUILD& build, wxRibbonPage* page, const wxString& title)
{
    auto* panel = new wxRibbonPanel(page, wxID_ANY, title, wxNullBitmap, wxDefaultPosition,
                                    wxDefaultSize, wxRIBBON_PANEL_NO_AUTO_MINIMISE);
    auto* bar = new wxRibbonButtonBar(panel);
    build.buttonBars.push_back(bar);
    return bar;
}

} // namespace

wxRibbonButtonBar* AddButtonBar(RIBBON_BUILD& build, wxRibbonPage* page, int titleStringId)
{
    return AddBar(build, page, LoadStringText(static_cast<std::uint32_t>(titleStringId)));
}

wxRibbonButtonBar* AddButtonBarTitled(RIBBON_BUILD& build, wxRibbonPage* page, int commandId)
{
    return AddBar(build, page, CommandCaption(static_cast<std::uint32_t>(commandId)));
}

void AddCommand(RIBBON_BUILD& build, wxRibbonButtonBar* bar, int id, ButtonKind kind)
{
    const wxString label = build.commands->Label(id);
    const wxBitmap large = CommandBitmap(id, 32);
    const wxBitmap small = CommandBitmap(id, 16);
    switch (kind) {
    case ButtonKind::Large:
        bar->AddButton(id, label, large, small, wxNullBitmap, wxNullBitmap, wxRIBBON_BUTTON_NORMAL,
                       label);
        bar->SetButtonMaxSizeClass(id, wxRIBBON_BUTTONBAR_BUTTON_LARGE);
        bar->SetButtonMinSizeClass(id, wxRIBBON_BUTTONBAR_BUTTON_LARGE);
        break;
    case ButtonKind::Small:
        bar->AddButton(id, label, large, small, wxNullBitmap, wxNullBitmap, wxRIBBON_BUTTON_NORMAL,
                       label);
        bar->SetButtonMaxSizeClass(id, wxRIBBON_BUTTONBAR_BUTTON_MEDIUM);
        break;
    case ButtonKind::Dropdown:
        bar->AddDropdownButton(id, label, large, label);
        bar->SetButtonMinSizeClass(id, wxRIBBON_BUTTONBAR_BUTTON_LARGE);
        break;
    case ButtonKind::SmallDropdown:
        bar->AddButton(id, label, large, small, wxNullBitmap, wxNullBitmap,
                       wxRIBBON_BUTTON_DROPDOWN, label);
        bar->SetButtonMaxSizeClass(id, wxRIBBON_BUTTONBAR_BUTTON_MEDIUM);
        break;
    case ButtonKind::Toggle:
        bar->AddToggleButton(id, label, large, label);
        bar->SetButtonMinSizeClass(id, wxRIBBON_BUTTONBAR_BUTTON_LARGE);
        break;
    case ButtonKind::Hybrid:
        bar->AddHybridButton(id, label, large, label);
        bar->SetButtonMinSizeClass(id, wxRIBBON_BUTTONBAR_BUTTON_LARGE);
        break;
    }
    bar->EnableButton(id, build.commands->IsEnabled(id));
}
