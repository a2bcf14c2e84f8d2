/*
 * Tests the General preferences page on its own in PageRig. The auto-save period is stored only
 * while auto-save is on, and is then clamped to 5–300. The language list is enabled only when the
 * pack folder offers packs, and it stores the chosen pack's path when the page is left.
 */
#include "config/ST_General.h"

#include "foundation/CStringTable.h"
#include "foundation/TextCodec.h"
#include "tests/config/PageRig.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPath.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

using GeneralPage = PageRig;

TEST_F(GeneralPage, TheAutoSavePeriodIsClampedOnlyWhileAutoSaveIsOn)
{
    store.SetNumber(L"AutoSavePeriod", 10);
    // An empty temporary folder offers no packs, so only the built-in language remains.
    TempDir noPacks;
    auto* page = new ST_General();
    page->SetPackFolder(noPacks.Path(L""));
    Build(page);
    EXPECT_FALSE(Get<wxTextCtrl>(ST_General::kAutoSavePeriod)->IsEnabled());
    Type(ST_General::kAutoSavePeriod, "2");
    ASSERT_TRUE(page->LeavePage(1));
    EXPECT_EQ(store.GetNumber(L"AutoSavePeriod"), 10) << "not stored with auto-save off";

    Click(ST_General::kAutoSaveProject);
    EXPECT_TRUE(Get<wxTextCtrl>(ST_General::kAutoSavePeriod)->IsEnabled());
    const struct
    {
        const char* typed;
        int stored;
    } cases[] = {{"2", 5}, {"1000", 300}, {"5", 5}, {"300", 300}, {"", 5}};
    for (const auto& c : cases) {
        Type(ST_General::kAutoSavePeriod, c.typed);
        ASSERT_TRUE(page->LeavePage(1));
        EXPECT_EQ(store.GetNumber(L"AutoSavePeriod"), c.stored) << c.typed;
        EXPECT_EQ(Get<wxTextCtrl>(ST_General::kAutoSavePeriod)->GetValue(),
                  std::to_string(c.stored));
    }
    // Only English: the list is disabled and saves the built-in language.
    EXPECT_FALSE(Get<wxChoice>(ST_General::kLanguage)->IsEnabled());
    EXPECT_EQ(store.GetString(L"Language"), L"");
}

TEST_F(GeneralPage, ALanguagePackIsOfferedAndItsChoiceAsksForARestart)
{
    const std::wstring packs = FromUtf8(TestPath(ZELK_TEST_FIXTURES "/app/lang/"));
    auto* page = new ST_General();
    page->SetPackFolder(packs);
    Build(page);
    auto* language = Get<wxChoice>(ST_General::kLanguage);
    ASSERT_TRUE(language->IsEnabled());
    const int german = language->FindString("Deutsch");
    ASSERT_NE(german, wxNOT_FOUND);
    Choose(ST_General::kLanguage, german);
    // Choosing the pack shows message 434 at once, but stores nothing until the page is left.
    EXPECT_EQ(TakeMessages(), std::vector<std::wstring>{LoadStringText(434)});
    EXPECT_EQ(store.GetString(L"Language"), L"") << "stored only when the page saves";
    ASSERT_TRUE(page->LeavePage(1));
    EXPECT_EQ(store.GetString(L"Language"), packs + L"deu.xml");

    // Reopened, the stored pack is selected again.
    page->Destroy();
    // A new page reading the same store must select "Deutsch" again from the stored path.
    auto* again = new ST_General();
    again->SetPackFolder(packs);
    Build(again);
    EXPECT_EQ(Get<wxChoice>(ST_General::kLanguage)->GetStringSelection(), "Deutsch");
}
