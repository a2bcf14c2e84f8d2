/*
 * Adds a page to the notebook as the selected tab, with the stock home icon and a tooltip.
 */
#include "app/browser/BrowserTabs.h"

#include <wx/artprov.h>
#include <wx/aui/auibook.h>

wxBitmap BrowserTabBitmap()
{
    return wxArtProvider::GetBitmap(wxART_GO_HOME, wxART_MENU);
}

void AddBrowserTab(wxAuiNotebook& tabs, wxWindow* page, const std::wstring& caption,
                   const std::wstring& tooltip)
{
    tabs.AddPage(page, caption, true, BrowserTabBitmap());
    const int index = tabs.GetPageIndex(page);
    // The tooltip is set by index, so it is skipped when the page cannot be found.
    if (index != wxNOT_FOUND)
        tabs.SetPageToolTip(static_cast<std::size_t>(index), tooltip);
}
