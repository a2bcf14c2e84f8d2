// The main window's own commands: the bandwidth presets, the thread-limit
// list, the maker's web pages, the speed graph's scale, and that every
// command of the window either works or cannot be chosen.
#include "app/BandwidthPresets.h"

#include "app/CCommandStateTable.h"
#include "app/CZELK3_Window.h"
#include "app/CommandIds.h"
#include "app/CommandMenu.h"
#include "app/MainWindowCommands.h"
#include "app/OpenWebPage.h"
#include "app/ThreadLimitList.h"
#include "app/WebPageCommands.h"
#include "app/panes/C2DPushGraph.h"
#include "engine/BANDWIDTH_LIMIT.h"
#include "foundation/GlobalSettings.h"
#include "tests/app/AppRunner.h"

#include <gtest/gtest.h>

#include <wx/menu.h>

#include <string>
#include <vector>

namespace {

// Starts the app with -Silence and records web pages instead of opening them. TearDown resets the
// global bandwidth limit so one test's limit does not carry into the next.
class MainCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runner.Start({"-Silence"}));
        frame = runner.App().MainWindow();
        SetWebPageOpener([this](const std::wstring& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        SetWebPageOpener({});
        TheBandwidthLimit().SetLimit(0, BANDWIDTH_LIMIT::kDefaultPeriod);
        frame->Close();
        runner.Run();
    }

    bool Choose(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        // The return value tells whether any handler processed the command, which is how the tests
        // tell a handled command from an unhandled one.
        return frame->ProcessWindowEvent(command);
    }

    std::vector<int> CheckedPresets() const
    {
        std::vector<int> checked;
        for (const int id : {ID_LIMIT_HIGH, ID_LIMIT_NORMAL, ID_LIMIT_LOW, ID_LIMIT_NONE})
            if (frame->Commands().IsChecked(id))
                checked.push_back(id);
        return checked;
    }

    AppRunner runner;
    CZELK3_Window* frame = nullptr;
    std::vector<std::wstring> opened;
};

std::vector<std::wstring> Labels(wxMenu& menu)
{
    std::vector<std::wstring> labels;
    for (wxMenuItem* item : menu.GetMenuItems())
        labels.push_back(item->GetItemLabelText().ToStdWstring() + (item->IsChecked() ? L"*" : L""));
    return labels;
}

} // namespace

TEST(ThreadLimitList, TwentyCountsAroundTheLimitNeverPastFifty)
{
    const struct
    {
        int maxThreads;
        int first;
        int last;
    } cases[] = {{9, 1, 20}, {10, 1, 20}, {11, 2, 21}, {45, 36, 50}, {60, 41, 50}, {0, 1, 20},
                 {-5, 1, 20}};
    // For example, 45 gives 36 to 50, only 15 counts because the top is capped at 50. 11 gives 2
    // to 21. Limits of 10 or less, zero and negative all give 1 to 20.
    for (const auto& c : cases) {
        const std::vector<int> counts = ThreadLimitList::CountsAround(c.maxThreads);
        ASSERT_FALSE(counts.empty()) << c.maxThreads;
        EXPECT_EQ(counts.front(), c.first) << c.maxThreads;
        EXPECT_EQ(counts.back(), c.last) << c.maxThreads;
        EXPECT_EQ(counts.size(), static_cast<std::size_t>(c.last - c.first + 1)) << c.maxThreads;
    }
}

TEST_F(MainCommandsTest, ThreadListsOfRibbonAndTraySetTheCountTheyShow)
{
    theAppSettings.SetNumber(L"MaxThreads", 45);
    // Filled twice into fresh menus; the second fill must give the same 15 labels, with 45 checked
    // at index 9.
    for (int opening = 0; opening < 2; ++opening) {
        CommandMenu menu;
        frame->ThreadLimits().Fill(menu);
        const std::vector<std::wstring> labels = Labels(menu);
        ASSERT_EQ(labels.size(), 15u) << "never doubled";
        EXPECT_EQ(labels.front(), L"36");
        EXPECT_EQ(labels[9], L"45*");
        EXPECT_EQ(labels.back(), L"50");
    }
    // The count chosen is the one shown, even when the setting moved since.
    theAppSettings.SetNumber(L"MaxThreads", 60);
    // The ids map onto the counts last filled, 36 to 50, not onto the new setting of 60. So the
    // first id plus 14 sets 50 and the first id sets 36.
    EXPECT_TRUE(Choose(ID_THREAD_COUNT_FIRST + 14));
    EXPECT_EQ(theAppSettings.GetNumber(L"MaxThreads"), 50);
    EXPECT_TRUE(Choose(ID_THREAD_COUNT_FIRST));
    EXPECT_EQ(theAppSettings.GetNumber(L"MaxThreads"), 36);
    Choose(ID_THREAD_COUNT_LAST); // not offered: nothing
    EXPECT_EQ(theAppSettings.GetNumber(L"MaxThreads"), 36);
}

TEST_F(MainCommandsTest, PresetsSetTheLimiterAndCheckExactlyOne)
{
    theAppSettings.SetBool(L"UseScheduler", false);
    theAppSettings.SetNumber(L"HighLimit", 100);
    theAppSettings.SetNumber(L"NormalLimit", 4194304); // x 1024 passes 32 bits
    theAppSettings.SetNumber(L"LowLimit", 0);
    int networkPages = 0;
    // Counts the calls to the network-page callback.
    const auto network = [&networkPages] { ++networkPages; };

    SetBandwidthLimit(ID_LIMIT_HIGH, const_cast<CCommandStateTable&>(frame->Commands()), network);
    EXPECT_EQ(TheBandwidthLimit().GetLimit(), 100u * 1024u);
    // Limits are set in units of 1024 bytes. CurrentLimit reads 1 after High, 3 after Low and 0
    // when unlimited.
    EXPECT_EQ(theAppSettings.GetNumber(L"CurrentLimit"), 1);
    EXPECT_EQ(CheckedPresets(), std::vector<int>{ID_LIMIT_HIGH});

    SetBandwidthLimit(ID_LIMIT_NORMAL, const_cast<CCommandStateTable&>(frame->Commands()), network);
    // The normal level is 4194304 * 1024 = 4294967296 bytes, one past 0xFFFFFFFF.
    EXPECT_EQ(TheBandwidthLimit().GetLimit(), 0xFFFFFFFFu) << "clamped, not wrapped to 0";
    EXPECT_EQ(CheckedPresets(), std::vector<int>{ID_LIMIT_NORMAL});

    // An unset level: the network page first; left unset, Unlimited.
    SetBandwidthLimit(ID_LIMIT_LOW, const_cast<CCommandStateTable&>(frame->Commands()), network);
    EXPECT_EQ(networkPages, 1);
    EXPECT_EQ(TheBandwidthLimit().GetLimit(), 0u);
    EXPECT_EQ(theAppSettings.GetNumber(L"CurrentLimit"), 0);
    EXPECT_EQ(CheckedPresets(), std::vector<int>{ID_LIMIT_NONE});
    // Set on that page, it is taken at once.
    SetBandwidthLimit(ID_LIMIT_LOW, const_cast<CCommandStateTable&>(frame->Commands()),
                      [] { theAppSettings.SetNumber(L"LowLimit", 8); });
    EXPECT_EQ(TheBandwidthLimit().GetLimit(), 8u * 1024u);
    EXPECT_EQ(theAppSettings.GetNumber(L"CurrentLimit"), 3);
    EXPECT_EQ(SavedBandwidthPreset(), ID_LIMIT_LOW);

    EXPECT_TRUE(Choose(ID_LIMIT_NONE));
    EXPECT_EQ(TheBandwidthLimit().GetLimit(), 0u) << "no limit at all";
    EXPECT_EQ(theAppSettings.GetNumber(L"CurrentLimit"), 0);
    EXPECT_EQ(CheckedPresets(), std::vector<int>{ID_LIMIT_NONE});
}

TEST_F(MainCommandsTest, ConnectionTypeScalesTheSpeedGraph)
{
    C2DPushGraph& graph = *frame->SpeedGraph();
    const struct
    {
        int type;
        int maximum;
    } cases[] = {{0, 3 * 1024}, {21, 12800 * 1024}, {22, 12800 * 1024}, {-1, 12800 * 1024}};
    for (const auto& c : cases) {
        theAppSettings.SetNumber(L"ConnectionType", c.type);
        frame->ApplyConnectionType();
        EXPECT_TRUE(graph.Model().AutoScale()) << c.type;
        EXPECT_EQ(graph.Model().MaxValue(), c.maximum) << c.type;
    }
}

TEST_F(MainCommandsTest, WebPagesOpenTheSettingOrTheStringTablesAddress)
{
    // An empty setting falls back to the string table's address, and a set web address opens as it
    // is. The file address opens nothing, though each of the three commands still counts as
    // handled.
    theAppSettings.SetScrambledString(L"PLSupportSrvr", L"");
    theAppSettings.SetScrambledString(L"PLZeSrvr", L"https://mirror.zelk3.example/");
    theAppSettings.SetScrambledString(L"PLHomeSrvr", L"file:///etc/passwd");
    for (const int id : {ID_ONLINE_SUPPORT, ID_HOME_PAGE, ID_COMPANY_SITE})
        EXPECT_TRUE(Choose(id)) << id;
    EXPECT_EQ(opened, (std::vector<std::wstring>{L"https://www.zelk3.example/support/",
                                                 L"https://mirror.zelk3.example/"}))
        << "a local file is never opened";
    for (const wchar_t* url : {L"javascript:alert(1)", L"ftp://127.0.0.2/", L"", L"http://"})
        EXPECT_FALSE(OpenWebPage(url)) << url;
}

// Every command the window offers either has a handler or is disabled.
TEST_F(MainCommandsTest, EveryEnabledCommandIsHandled)
{
    // Cancel answers any dialog a command opens, so the command returns and the loop goes on.
    runner.Dialogs().answer = wxID_CANCEL;
    // Help (57670, 32825) would leave its window open, and the exit commands
    // end the program: their handlers are tested where they are.
    const int ids[] = {32822, 32827, 32790, 32791, 32792, 32796, 32793, 32794, 32795,
                       32832, 32889, 32774, 328,   315,   319,   317,   32776, 329,   330,   331,
                       324,   313,   322,   57601, 32841, 32830, 32893, 32894, 32823, 32817, 32818,
                       32819, 32820, 326,   327,   314,   216,   217,   32882, 32816, 32824, 233,
                       234,   310,   610,   615,   312,   321,   325,   32840};
    for (const int id : ids) {
        const COMMAND_STATE* state = frame->Commands().Find(id);
        ASSERT_NE(state, nullptr) << id;
        // An ID missing from the command table fails the test at once. A disabled one is skipped
        // because it cannot be chosen.
        if (!state->enabled)
            continue;
        EXPECT_TRUE(Choose(id)) << id;
    }
    // Every ID in the thread-count range must be handled, even those not offered in the current
    // list.
    for (int id = ID_THREAD_COUNT_FIRST; id <= ID_THREAD_COUNT_LAST; ++id)
        EXPECT_TRUE(Choose(id)) << id;
}
