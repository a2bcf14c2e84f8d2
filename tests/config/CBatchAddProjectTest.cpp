#include "config/CBatchAddProject.h"

#include "app/FilePrompts.h"
#include "config/wizard/WP_FinishPage.h"
#include "foundation/CStringTable.h"
#include "foundation/GlobalSettings.h"
#include "tests/config/DialogHand.h"
#include "tests/config/PageRig.h"

#include <wx/listctrl.h>
#include <wx/radiobut.h>

#include <utility>

namespace {

using BatchAddProject = PageRig;

// The file prompt picks path, or is cancelled for an empty one.
void AnswerPrompts(const std::wstring& path)
{
    SetFilePromptHook([path](const FilePromptRequest&) -> std::optional<FilePromptAnswer> {
        if (path.empty())
            return std::nullopt;
        return FilePromptAnswer{path, 0};
    });
}

} // namespace

// The options come back as they were given, in the written order, unknown
// codes dropped; without INP or ENP the non-processed links are ignored.
TEST_F(BatchAddProject, OptionsKeepTheirCodesInOrder)
{
    const struct
    {
        const wchar_t* given;
        const wchar_t* kept;
        int notProcessed;
    } cases[] = {
        {L"EP,EF", L"EP,EF", 1285},
        {L"INP,EP", L"INP,EP", 1286},
        {L"ENP,ER,EF", L"ENP,ER,EF", 1283},
        {L"", L"", 1285},
        {L"EF,XX,INP,,EP", L"INP,EP,EF", 1286},
    };
    for (const auto& c : cases) {
        CBatchAddProject dialog(frame, L"/p/old.zelkz", c.given);
        EXPECT_EQ(dialog.GetOptions(), c.kept) << c.given;
        EXPECT_TRUE(dynamic_cast<wxRadioButton*>(dialog.FindWindow(c.notProcessed))->GetValue())
            << c.given;
    }
    CBatchAddProject fresh(frame);
    EXPECT_EQ(fresh.GetOptions(), L"EP,EF");
    EXPECT_EQ(fresh.GetTitle(), "Batch mode (project filter)");
}

// Only a path of more than three characters can be confirmed; browsing sets
// it and the folder projects are opened from, even when the entry is then
// cancelled.
TEST_F(BatchAddProject, ThePathMustNameAFile)
{
    for (const auto& [path, usable] :
         {std::pair{L"", false}, std::pair{L"/ab", false}, std::pair{L"/abc", true}}) {
        CBatchAddProject dialog(frame, path);
        EXPECT_EQ(dialog.FindWindow(wxID_OK)->IsEnabled(), usable) << path;
        EXPECT_EQ(dialog.FindWindow(1286)->IsEnabled(), usable) << path;
    }
    theAppSettings.SetString(L"ProjectLastDirectory", L"/srv/projects/");
    std::vector<FilePromptRequest> requests;
    SetFilePromptHook(
        [&requests](const FilePromptRequest& request) -> std::optional<FilePromptAnswer> {
            requests.push_back(request);
            return FilePromptAnswer{L"/srv/older/earlier.zelkz", 0};
        });
    {
        CBatchAddProject dialog(frame);
        dialog.Browse();
        EXPECT_EQ(dialog.GetPath(), L"/srv/older/earlier.zelkz");
        EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
    }
    EXPECT_EQ(theAppSettings.GetString(L"ProjectLastDirectory"), L"/srv/older/");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, LoadStringText(264));
    EXPECT_EQ(requests[0].folder, L"/srv/projects/");
    AnswerPrompts(L"");
    CBatchAddProject kept(frame, L"/srv/a.zelkz");
    kept.Browse();
    EXPECT_EQ(kept.GetPath(), L"/srv/a.zelkz");
    SetFilePromptHook({});
}

// "Add project" appends what the dialog chose; a double click edits its row
// in place; a path the list cannot hold is refused with a message.
TEST_F(BatchAddProject, FinishPageAddsAndEditsRows)
{
    auto* page = MakePage<WP_FinishPage>();
    auto* list = Get<wxListCtrl>(1263);
    std::wstring browsed = L"/srv/one.zelkz";
    int notProcessed = 1286;
    std::vector<std::pair<std::wstring, std::wstring>> opened; // path, options as shown
    DialogHand<CBatchAddProject> hand([&](CBatchAddProject& dialog) {
        opened.emplace_back(dialog.GetPath(), dialog.GetOptions());
        AnswerPrompts(browsed);
        dialog.Browse();
        dynamic_cast<wxRadioButton*>(dialog.FindWindow(notProcessed))->SetValue(true);
    });
    const auto rows = [&] {
        page->SaveSettings();
        return store.GetString(L"ExcludeBatch");
    };
    wxCommandEvent add(wxEVT_BUTTON, 1030);
    page->ProcessWindowEvent(add);
    browsed = L"/srv/two.zelkz";
    notProcessed = 1285;
    page->ProcessWindowEvent(add);
    EXPECT_EQ(rows(), L"/srv/one.zelkz\tINP,EP,EF\n/srv/two.zelkz\tEP,EF");

    browsed = L"/srv/renamed.zelkz";
    notProcessed = 1283;
    wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, 1263);
    activate.SetEventObject(list);
    activate.m_itemIndex = 0;
    list->ProcessWindowEvent(activate);
    EXPECT_EQ(rows(), L"/srv/renamed.zelkz\tENP,EP,EF\n/srv/two.zelkz\tEP,EF");
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2],
              std::make_pair(std::wstring(L"/srv/one.zelkz"), std::wstring(L"INP,EP,EF")));

    TakeMessages();
    browsed = L"/srv/tab\there.zelkz";
    list->ProcessWindowEvent(activate);
    page->ProcessWindowEvent(add);
    EXPECT_EQ(rows(), L"/srv/renamed.zelkz\tENP,EP,EF\n/srv/two.zelkz\tEP,EF");
    EXPECT_EQ(TakeMessages().size(), 2u);
    SetFilePromptHook({});
}
