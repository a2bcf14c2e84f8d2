/*
 * Builds the ribbon's groups and buttons for the page builders. AddBar creates a panel per group
 * that never collapses on its own, puts one TitledButtonBar in it and records the bar in
 * build.buttonBars. TitledButtonBar answers every size query with at least the width
 * RibbonTitleWidth measures, so the group's title is shown whole. AddCommand reads the label and
 * enabled state from build.commands, draws 32- and 16-pixel icons and adds the button in the
 * requested kind. build.commands must therefore be set before any command is added.
 */
#include "app/CCommandStateTable.h"
#include "foundation/CStringTable.h"
#include "app/ribbon/CommandIcons.h"
#include "app/ribbon/RibbonPages.h"

#include <wx/dcclient.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>

#include <algorithm>

namespace {

// The ribbon sizes a group by its buttons alone and cuts a longer title; this
// bar asks for the room its group's title needs as well.
class TitledButtonBar : public wxRibbonButtonBar
{
public:
    explicit TitledButtonBar(wxRibbonPanel* panel) : wxRibbonButtonBar(panel) {}

    // The minimum, best and step sizes are all widened, so the ribbon never picks a layout
    // narrower than the title.
    wxSize GetMinSize() const override { return Widened(wxRibbonButtonBar::GetMinSize()); }

protected:
    wxSize DoGetBestSize() const override { return Widened(wxRibbonButtonBar::DoGetBestSize()); }
    wxSize DoGetNextSmallerSize(wxOrientation direction, wxSize relativeTo) const override
    {
        return Widened(wxRibbonButtonBar::DoGetNextSmallerSize(direction, relativeTo));
    }
    wxSize DoGetNextLargerSize(wxOrientation direction, wxSize relativeTo) const override
    {
        return Widened(wxRibbonButtonBar::DoGetNextLargerSize(direction, relativeTo));
    }

private:
    wxSize Widened(wxSize size) const
    {
        // The parent is always the wxRibbonPanel passed to the constructor by AddBar.
        size.x = std::max(size.x, RibbonTitleWidth(*static_cast<wxRibbonPanel*>(GetParent())));
        return size;
    }
};

wxRibbonButtonBar* AddBar(RIBBON_BUILD& build, wxRibbonPage* page, const wxString& title)
{
    auto* panel = new wxRibbonPanel(page, wxID_ANY, title, wxNullBitmap, wxDefaultPosition,
                                    wxDefaultSize, wxRIBBON_PANEL_NO_AUTO_MINIMISE);
    auto* bar = new TitledButtonBar(panel);
    // Every bar is kept so its captions can be changed after the ribbon is built.
    build.buttonBars.push_back(bar);
    return bar;
}

} // namespace

int RibbonTitleWidth(const wxRibbonPanel& panel)
{
    // Beside the title, the frame and the label's own margins.
    constexpr int kMargins = 12;
    wxRibbonArtProvider* art = panel.GetArtProvider();
    if (!art)
        return 0;
    // A client DC is made only to measure the label in the panel-label font; nothing is drawn.
    wxClientDC dc(const_cast<wxRibbonPanel*>(&panel));
    dc.SetFont(art->GetFont(wxRIBBON_ART_PANEL_LABEL_FONT));
    // For example, a label 60 pixels wide needs 60 + 12 = 72.
    return dc.GetTextExtent(panel.GetLabel()).x + kMargins;
}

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
        // Large buttons have both their smallest and largest size class set to large, so they
        // never shrink.
        bar->AddButton(id, label, large, small, wxNullBitmap, wxNullBitmap, wxRIBBON_BUTTON_NORMAL,
                       label);
        bar->SetButtonMaxSizeClass(id, wxRIBBON_BUTTONBAR_BUTTON_LARGE);
        bar->SetButtonMinSizeClass(id, wxRIBBON_BUTTONBAR_BUTTON_LARGE);
        break;
    case ButtonKind::Small:
        bar->AddButton(id, label, large, small, wxNullBitmap, wxNullBitmap, wxRIBBON_BUTTON_NORMAL,
                       label);
        // Only the largest class is capped at medium, so the button may still drop to the small
        // layout.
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
    // The button starts enabled or disabled as the command table says at build time.
    bar->EnableButton(id, build.commands->IsEnabled(id));
}
