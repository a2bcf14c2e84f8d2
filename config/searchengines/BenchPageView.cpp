/*
 * A wxHtmlWindow that refuses every URL it would open; a clicked link does anything only when its
 * href starts with "search:", which is passed to onNextLink.
 */
#include "config/searchengines/BenchPageView.h"

BenchPageView::BenchPageView(wxWindow* parent, int id)
    : wxHtmlWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO)
{
    SetPage("No data");
}

wxHtmlOpeningStatus BenchPageView::OnOpeningURL(wxHtmlURLType, const wxString&, wxString*) const
{
    return wxHTML_BLOCK;
}

void BenchPageView::OnLinkClicked(const wxHtmlLinkInfo& link)
{
    if (link.GetHref().StartsWith("search:") && onNextLink)
        onNextLink(link.GetHref());
}
