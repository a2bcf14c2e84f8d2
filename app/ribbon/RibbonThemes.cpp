#include "app/ribbon/RibbonThemes.h"

#include "app/CZelkResources.h"

#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>

namespace {

wxColour FromRgb(std::uint32_t rgb)
{
    return wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The blue theme, the program's own.
const RIBBON_THEME kBlueTheme{kFirstTheme, L"OFFICE2007BLUE.INI", 0xC2D8F1, 0xFFDF72, 0x1F3B5F};

} // namespace

bool ApplyRibbonTheme(wxRibbonBar& bar, int themeId, const CZelkResources& resources)
{
    std::optional<RIBBON_THEME> theme;
    if (themeId == kFirstTheme)
        theme = kBlueTheme;
    else if (themeId > kFirstTheme && themeId <= kLastTheme)
        theme = resources.FindTheme(themeId);
    if (!theme)
        return false;
    wxRibbonArtProvider* art = bar.GetArtProvider();
    if (!art)
        return false;
    // The bar's pages and panels share its art, so this recolours them all.
    art->SetColourScheme(FromRgb(theme->primary), FromRgb(theme->secondary),
                         FromRgb(theme->tertiary));
    bar.Refresh();
    return true;
}
