#pragma once
// The test bench's page view: shows a downloaded page or the link page made
// of it, and nothing more. It opens no address (images, frames, style
// sheets, local files), follows no link and runs nothing; a click on the
// link page's NEXT link only hands its search URL to onNextLink. UI thread.
#include <wx/html/htmlwin.h>

#include <functional>

class BenchPageView : public wxHtmlWindow
{
public:
    BenchPageView(wxWindow* parent, int id);

    std::function<void(const wxString& searchUrl)> onNextLink;

protected:
    wxHtmlOpeningStatus OnOpeningURL(wxHtmlURLType type, const wxString& url,
                                     wxString* redirect) const override;
    void OnLinkClicked(const wxHtmlLinkInfo& link) override;
};
