// The search-engine editor over its working list: the group filter, the
// current engine held by id, grid edits, files that keep the list when bad,
// and the dialog's keys.
#include "config/searchengines/CSearchEnginesEditor.h"

#include "config/searchengines/EnginePropertyGrid.h"
#include "foundation/TextCodec.h"
#include "tests/config/PageRig.h"
#include "tests/support/TestPath.h"

#include <wx/choice.h>
#include <wx/listctrl.h>

namespace {

class CSearchEnginesEditorTest : public PageRig
{
protected:
    void SetUp() override
    {
        PageRig::SetUp();
        // Not shown: a report list's header painted by a second program
        // start in one process crashes the toolkit's renderer.
        editor = new CSearchEnginesEditor(frame);
        // Three engines, two of them in "[de] Germany", one with a date.
        CSearchEngines::EngineList engines(3);
        for (std::uint32_t i = 0; i < 3; ++i) {
            engines[i].uiUniqueID = 1000 + i;
            engines[i].csName = L"Engine " + std::to_wstring(i);
            engines[i].csGroup = i == 2 ? L"[xx] Dead engines" : L"[de] Germany";
            engines[i].uiCheckStatus = i == 2 ? 16 : 1;
        }
        engines[0].csUpdateDate = L"05/04/2010";
        CSearchEngines list;
        list.SetEngines(engines);
        file = runner.Home().Path(L"Engines.xml");
        ASSERT_TRUE(list.SaveXmlFile(file));
        editor->OpenConfigFile(file);
    }
    void TearDown() override
    {
        editor->Destroy();
        PageRig::TearDown();
    }

    void SelectRow(long row)
    {
        editor->EngineList()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        runner.Pump();
    }

    CSearchEnginesEditor* editor = nullptr;
    std::wstring file;
};

} // namespace

TEST_F(CSearchEnginesEditorTest, TheGroupFilterShowsAllOrOneGroupExactly)
{
    EXPECT_EQ(editor->WorkingList().GetEngines()->size(), 3u);
    EXPECT_EQ(editor->EngineList()->GetItemCount(), 3);
    EXPECT_EQ(editor->EngineList()->GetItemText(2, 0), "*!!");
    wxChoice* groups = editor->GroupFilter();
    ChooseEntry(groups, groups->FindString("[de] Germany"));
    EXPECT_EQ(editor->EngineList()->GetItemCount(), 2);
    editor->AddGroup(L"  [zz] Mine ");
    EXPECT_EQ(groups->GetStringSelection(), "[zz] Mine");
    EXPECT_EQ(editor->EngineList()->GetItemCount(), 0);
    editor->AddEngine();
    ASSERT_EQ(editor->EngineList()->GetItemCount(), 1);
    const auto added = editor->WorkingList().FindById(1003);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->csGroup, L"[zz] Mine");
    EXPECT_NE(added->csZelkTemplate, L"");
    EXPECT_EQ(added->csUrl.find(L"search:"), std::wstring::npos);
}

TEST_F(CSearchEnginesEditorTest, GridEditsGoToTheCurrentEngineAndDatesStayDayFirst)
{
    SelectRow(0);
    ASSERT_EQ(editor->CurrentId(), 1000u);
    wxPropertyGrid* grid = editor->Grid()->GetGrid();
    EXPECT_EQ(grid->GetPropertyByName("512")->GetValue().GetDateTime().GetMonth(), wxDateTime::Apr);
    EXPECT_EQ(grid->GetPropertyByName("512")->GetValue().GetDateTime().GetDay(), 5);
    grid->ChangePropertyValue("498", wxString("Renamed"));
    grid->ChangePropertyValue("512", wxDateTime(5, wxDateTime::Apr, 2010));
    EXPECT_EQ(editor->WorkingList().FindById(1000)->csName, L"Renamed");
    EXPECT_EQ(editor->WorkingList().FindById(1000)->csUpdateDate, L"05/04/2010");

    // Reopening frees every record: the grid writes into none until a row is chosen.
    editor->OpenConfigFile(file);
    EXPECT_FALSE(editor->CurrentId());
    grid->ChangePropertyValue("498", wxString("Lost"));
    EXPECT_EQ(editor->WorkingList().FindById(1000)->csName, L"Engine 0");
}

TEST_F(CSearchEnginesEditorTest, FilesKeepTheListWhenBadAndSaveAndOpenGiveTheSameList)
{
    const auto before = *editor->WorkingList().GetEngines();
    editor->ImportKvtFile(FromUtf8(TestPath(ZELK_TEST_FIXTURES)) + L"/search/bad-listing.kvt");
    editor->OpenConfigFile(runner.Home().Path(L"missing.xml"));
    EXPECT_EQ(*editor->WorkingList().GetEngines(), before);
    EXPECT_EQ(TakeMessages().size(), 2u);

    editor->SaveConfigFile();
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], runner.DataFile(L"NewConfig.xml"));
    editor->OpenConfigFile(shown[0]);
    EXPECT_EQ(*editor->WorkingList().GetEngines(), before);
}

TEST_F(CSearchEnginesEditorTest, EnterAndEscapeKeepItOpen)
{
    EXPECT_EQ(editor->GetDefaultItem(), nullptr);
    editor->Show();
    for (const int key : {WXK_ESCAPE, WXK_RETURN}) {
        wxKeyEvent press(wxEVT_CHAR_HOOK);
        press.m_keyCode = key;
        press.SetEventObject(editor);
        editor->ProcessWindowEvent(press);
        runner.Pump();
        EXPECT_TRUE(editor->IsShown()) << key;
    }
}
