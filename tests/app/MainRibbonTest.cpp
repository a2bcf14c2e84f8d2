// The main window's ribbon as a user sees it at 1400 by 900.
#include "app/CZELK3_Window.h"
#include "tests/app/AppRunner.h"

#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>

// Every group is wide enough for its whole title, whatever its buttons need.
TEST(MainRibbon, EachGroupHoldsItsTitle)
{
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    CZELK3_Window& frame = *runner.App().MainWindow();
    frame.SetSize(1400, 900);
    wxRibbonBar& ribbon = *frame.Ribbon();
    int groups = 0;
    for (std::size_t index = 0; index < ribbon.GetPageCount(); ++index) {
        ribbon.SetActivePage(index);
        runner.Pump();
        for (wxWindow* child : ribbon.GetPage(index)->GetChildren()) {
            auto* group = dynamic_cast<wxRibbonPanel*>(child);
            if (!group)
                continue;
            wxClientDC dc(group);
            dc.SetFont(group->GetArtProvider()->GetFont(wxRIBBON_ART_PANEL_LABEL_FONT));
            const int title = dc.GetTextExtent(group->GetLabel()).x;
            // The frame of a group takes a few pixels on either side.
            EXPECT_GE(group->GetSize().x, title + 8) << group->GetLabel();
            ++groups;
        }
    }
    EXPECT_GT(groups, 4);
    frame.Close();
    runner.Run();
}
