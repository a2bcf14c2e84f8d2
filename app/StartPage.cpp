/*
 * Builds the start tab as a named news view whose context-help command is answered with the
 * welcome topic.
 */
#include "app/StartPage.h"

#include "app/CZelk3App.h"
#include "app/CommandIds.h"
#include "app/browser/CChildNews.h"

wxWindow* CreateStartPage(wxWindow* parent)
{
    auto* page = new CChildNews;
    page->Create(parent);
    page->SetName("StartPage");
    page->Bind(wxEVT_MENU, [](wxCommandEvent&) { wxGetApp().Help().DisplayTopic(L"welcome.htm"); },
               ID_HELP_CONTEXT);
    return page;
}
