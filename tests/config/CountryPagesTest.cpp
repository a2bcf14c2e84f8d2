// The country filter pages: their validation, their boxes per tab, the
// presets, the keyword list, and the page opened alone from the monitor
// panel.
#include "app/CZELK3_Window.h"
#include "app/MonitorPanelLinks.h"
#include "app/panes/MonitorPanelIds.h"
#include "config/CChoiceItemsLst.h"
#include "config/EntryChecks.h"
#include "config/SettingsPageText.h"
#include "config/wizard/WP_CountryEmails.h"
#include "config/wizard/WP_CountryQueue.h"
#include "engine/CZelkStatus.h"
#include "filters/CCountryData.h"
#include "foundation/CStringTable.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextFiles.h"
#include "tests/config/PageRig.h"
#include "tests/config/SheetRig.h"
#include "tests/support/ScopedSettings.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/editlbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>

#include <functional>
#include <set>

namespace {

// Control ids the tests pass to Get, Click, Choose and Press to reach the page's widgets; each
// must equal the id the page gives that control.
enum
{
    // The notebook whose selection picks the filter tab; Open sets it before activating the page.
    kTabs = 1383,
    // kUse, kNot and kStrict are check boxes shared by every tab; which store key each one writes
    // depends on the selected tab.
    kUse = 1097,
    kNot = 1124,
    kStrict = 1143,
    // kZones and kLanguages are list tabs' lists; kKeywords is the editable keyword list shown on
    // keyword tabs, and kEdit opens the chooser for list tabs.
    kZones = 1256,
    kLanguages = 1264,
    kKeywords = 1481,
    kEdit = 1480,
    // The preset combo; each entry's client data carries the preset's number.
    kPresets = 1166,
};

// The chooser shown now over the page's dialog; null when none is.
CChoiceItemsLst* Chooser()
{
    // Scans every top-level window, since the chooser is a dialog of its own and not a child of
    // the page; IsModal skips one that exists but is not running.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* chooser = dynamic_cast<CChoiceItemsLst*>(window); chooser && chooser->IsModal())
            return chooser;
    return nullptr;
}

using PageFactory = std::function<WP_CountryFilter*()>;
// Returns a maker rather than a page, so a case table holds no windows and each case gets a fresh
// page when Open calls it.
template <typename Page> PageFactory Factory()
{
    return [] { return new Page(); };
}

class CountryPages : public PageRig
{
protected:
    // Builds the page, selects the tab, then calls OnSetActive, so activation already sees the
    // wanted tab.
    WP_CountryFilter* Open(const PageFactory& make, int tab = 0)
    {
        WP_CountryFilter* page = Build(make());
        Get<wxNotebook>(kTabs)->SetSelection(static_cast<std::size_t>(tab));
        page->OnSetActive();
        return page;
    }
    // The combo's entries as "text=value".
    std::vector<std::wstring> PresetEntries()
    {
        // Client data holds the preset number stored as a pointer; casting it back through
        // wxIntPtr gives the number, so the entry "One" numbered 1 reads "One=1".
        auto* combo = Get<wxChoice>(kPresets);
        std::vector<std::wstring> entries;
        for (unsigned i = 0; i < combo->GetCount(); ++i)
            entries.push_back(combo->GetString(i).ToStdWstring() + L"=" +
                              std::to_wstring(reinterpret_cast<wxIntPtr>(combo->GetClientData(i))));
        return entries;
    }
};

} // namespace

// Leaving a page checks its tests in its own order and shows only the last
// failing message; 167 when nothing is switched on where something must be;
// the queue page never refuses Back.
TEST_F(CountryPages, ValidationShowsTheLastFailingCheck)
{
    // Each case lists the bool keys to switch on, string keys with their values, the direction
    // passed to LeavePage (0 is the Back case) and the expected message id.
    const struct
    {
        PageFactory make;
        std::vector<const wchar_t*> on;
        std::vector<std::pair<const wchar_t*, const wchar_t*>> lists;
        int direction;
        unsigned message; // 0: accepted
    } cases[] = {
        {Factory<WP_CountryEmails>(), {L"CUseEmailTLD"}, {}, 1, 162},
        {Factory<WP_CountryEmails>(), {L"CUseEmailTLD", L"CUseEmailLang"}, {}, 1, 165},
        {Factory<WP_CountryEmails>(), {L"CUseEmailLang", L"CUseEmailKeyword"}, {}, 1, 165},
        {Factory<WP_CountryEmails>(), {}, {}, 1, 0},
        {Factory<WP_CountryEmails>(), {L"CUseQueueTLD"}, {}, 1, 0},
        {Factory<WP_CountryEmails>(), {L"CUseEmailTLD"}, {{L"CEmailTLD", L".de"}}, 1, 0},
        {Factory<WP_CountryFilter>(), {}, {}, 1, 167},
        {Factory<WP_CountryFilter>(), {L"CUseQueueKeyword", L"CUseEmailTLD"}, {}, 1, 618},
        {Factory<WP_CountryFilter>(), {L"CUseEmailCharset"}, {{L"CEmailCharset", L"western"}}, 1, 0},
        {Factory<WP_CountryQueue>(), {}, {}, 1, 167},
        {Factory<WP_CountryQueue>(), {}, {}, 0, 0},
        {Factory<WP_CountryQueue>(), {L"CUseEmailTLD"}, {{L"CEmailTLD", L".de"}}, 1, 0},
        {Factory<WP_CountryQueue>(), {L"CUseQueueTLD", L"CUseQueueKeyword", L"CUseQueueCharset"}, {}, 1, 169},
        {Factory<WP_CountryQueue>(), {L"CUseQueueTLD", L"CUseQueueKeyword"}, {}, 1, 618},
    };
    // Row index, streamed with every failure to name the failing case.
    int row = 0;
    for (const auto& c : cases) {
        // Each case starts from an empty store, so keys set by an earlier case cannot change its
        // outcome.
        store.Clear();
        for (const wchar_t* key : c.on)
            store.SetBool(key, true);
        for (const auto& [key, value] : c.lists)
            store.SetString(key, value);
        WP_CountryFilter* page = Open(c.make);
        // LeavePage must return true exactly when no message is expected.
        EXPECT_EQ(page->LeavePage(c.direction), c.message == 0) << row;
        const std::vector<std::wstring> shown = TakeMessages();
        if (c.message == 0)
            EXPECT_TRUE(shown.empty()) << row;
        else
            EXPECT_EQ(shown, std::vector<std::wstring>{LoadStringText(c.message)}) << row;
        // Each case builds its own page, so only one set of these ids is alive at a time.
        page->Destroy();
        ++row;
    }
}

// Each tab binds the shared boxes to its own test's keys; a keyword tab
// shows only the keyword list, a list tab only its list and "Edit".
TEST_F(CountryPages, BoxesFollowTheTabsKeys)
{
    // For each case: the tab to open, the box to click and the store key that box must write on
    // that tab.
    const struct
    {
        PageFactory make;
        int tab;
        int box;
        const wchar_t* key;
    } cases[] = {
        {Factory<WP_CountryEmails>(), 2, kNot, L"CNotEmailKeyword"},
        {Factory<WP_CountryQueue>(), 0, kNot, L"CNotQueueTLD"},
        {Factory<WP_CountryQueue>(), 3, kStrict, L"CQueueAndLogic"},
        {Factory<WP_CountryFilter>(), 1, kUse, L"CUseEmailDTLD"},
        {Factory<WP_CountryFilter>(), 6, kStrict, L"CQueueAndLogic"},
    };
    for (const auto& c : cases) {
        store.Clear();
        store.SetBool(L"CUseEmailKeyword", true);
        store.SetBool(L"CUseQueueKeyword", true);
        store.SetBool(L"CUseQueueTLD", true);
        // Starts false so that clicking kUse on the full page's tab 1 is seen as a change to true.
        store.SetBool(L"CUseEmailDTLD", false);
        WP_CountryFilter* page = Open(c.make, c.tab);
        // Checking the box must write the tab's own key, e.g. CQueueAndLogic for kStrict on the
        // queue page's tab 3.
        Click(c.box, true);
        EXPECT_TRUE(store.GetBool(c.key)) << c.key;
        // Another store value shows when the tab is shown again.
        store.SetBool(c.key, false);
        // ShowFilterTab re-reads the store, so the box now follows the false just written.
        page->ShowFilterTab();
        EXPECT_FALSE(Get<wxCheckBox>(c.box)->GetValue()) << c.key;
        page->Destroy();
    }
    // Tab 2 of the emails page is a keyword tab: keyword list visible, Edit hidden.
    WP_CountryFilter* page = Open(Factory<WP_CountryEmails>(), 2);
    EXPECT_TRUE(Get<wxWindow>(kKeywords)->IsShown());
    EXPECT_FALSE(Get<wxWindow>(kEdit)->IsShown());
    // Changing the selection alone is followed by ShowFilterTab, which lays out the boxes for the
    // newly chosen tab.
    Get<wxNotebook>(kTabs)->SetSelection(0);
    page->ShowFilterTab();
    EXPECT_FALSE(Get<wxWindow>(kKeywords)->IsShown());
    EXPECT_TRUE(Get<wxWindow>(kZones)->IsShown());
    EXPECT_TRUE(Get<wxWindow>(kEdit)->IsShown());
}

// Whole values only: a stored "en-us" does not show "en", and clicking a
// row stores the same selection again.
TEST_F(CountryPages, LanguagesMatchWholeValues)
{
    store.SetBool(L"CUseEmailLang", true);
    // Stored lists are tab-separated; "no-such-tag" names no language, so only "en-us" can match a
    // row.
    store.SetString(L"CEmailLang", L"en-us\tno-such-tag");
    Open(Factory<WP_CountryFilter>(), 3);
    auto* list = Get<wxListCtrl>(kLanguages);
    // One row only: "en-us" is matched whole, so no row for "en" joins it.
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0, 1), "en-us");
    // Selecting the row writes the selection back, and the store keeps only tags that have a row.
    list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_EQ(store.GetString(L"CEmailLang"), L"en-us") << "the unknown tag is dropped on storing";
}

// Keywords are stored trimmed, case kept; a tab or line break in one is
// refused and the stored list keeps its text.
TEST_F(CountryPages, KeywordsAreTrimmedAndSeparatorsRefused)
{
    store.SetBool(L"CUseEmailKeyword", true);
    store.SetString(L"CEmailKeyword", L"Impressum\tKontakt");
    WP_CountryFilter* page = Open(Factory<WP_CountryEmails>(), 2);
    wxArrayString items;
    // The stored text splits on the tab into two keyword rows.
    dynamic_cast<wxEditableListBox*>(Get<wxWindow>(kKeywords))->GetStrings(items);
    EXPECT_EQ(items.size(), 2u);
    // Index 2 is one past the two rows; the text is trimmed of the leading space and tab and the
    // trailing space, keeping its case, so "Preis" is appended.
    EXPECT_TRUE(page->SaveKeywordList(2, " \tPreis "));
    EXPECT_EQ(store.GetString(L"CEmailKeyword"), L"Impressum\tKontakt\tPreis");
    // Only "Kontakt" stays stored, so this call rebuilds the stored text instead of editing the
    // string saved before, which also held "Preis".
    EXPECT_TRUE(page->SaveKeywordList(-1, {}, 0));
    EXPECT_EQ(store.GetString(L"CEmailKeyword"), L"Kontakt");
    // Each separator a stored list uses or a line break inside one keyword is refused, and the
    // stored text stays "Kontakt".
    for (const char* bad : {"a\tb", "a\nb", "a\rb"}) {
        EXPECT_FALSE(page->SaveKeywordList(0, bad)) << bad;
        EXPECT_EQ(store.GetString(L"CEmailKeyword"), L"Kontakt");
    }
    // One message per refused keyword, three in all.
    EXPECT_EQ(TakeMessages().size(), 3u);
}

// Presets are numbered without gaps from 1; user presets follow the stock
// ones and Load applies them by their own number; a missing item empties
// its key; a broken or missing file offers nothing.
TEST_F(CountryPages, PresetNumbering)
{
    WP_CountryFilter* page = Open(Factory<WP_CountryEmails>());
    page->m_stockPresets.Clear();
    page->m_userPresets.Clear();
    // Preset_3 with no Preset_2: numbering stops at the gap, so the combo holds entry 0 (text
    // 3131, number 0) and "One=1" only.
    page->m_stockPresets.SetString(L"Preset_1", L"One");
    page->m_stockPresets.SetString(L"Preset_3", L"Three");
    page->FillPresetCombo();
    EXPECT_EQ(PresetEntries(), (std::vector<std::wstring>{LoadStringText(3131) + L"=0", L"One=1"}));

    page->m_stockPresets.Clear();
    page->m_stockPresets.SetString(L"Preset_1", L"One");
    page->m_stockPresets.SetString(L"Preset_2", L"Two");
    // With stock presets 1 and 2, the user's own Preset_1 is offered as number 3: entry 0 is the
    // placeholder, 1 One, 2 Two, 3 Mine.
    page->m_userPresets.SetString(L"Preset_1", L"Mine");
    page->m_userPresets.SetBool(L"CUseEmailTLD_1", true);
    page->m_userPresets.SetString(L"CEmailTLD_1", L".at");
    // Stock preset 1 holds ".de" for the same key, so getting ".at" proves Load reads the user
    // preset by its own number 1 in the user store.
    page->m_stockPresets.SetString(L"CEmailTLD_1", L".de");
    page->FillPresetCombo();
    EXPECT_EQ(PresetEntries().at(3), L"Mine=3") << "after the stock presets";
    // Values the preset does not hold, so applying must empty CEmailKeyword and clear
    // CUseEmailLang.
    store.SetString(L"CEmailKeyword", L"old");
    store.SetBool(L"CUseEmailLang", true);
    Choose(kPresets, 3);
    EXPECT_EQ(store.GetString(L"CEmailTLD"), L"") << "choosing alone does nothing";
    // Only OnPresetSelected applies the chosen preset to the store and refreshes the tab.
    page->OnPresetSelected();
    EXPECT_EQ(store.GetString(L"CEmailTLD"), L".at");
    EXPECT_TRUE(Get<wxCheckBox>(kUse)->GetValue()) << "the tab shows the preset";
    EXPECT_EQ(store.GetString(L"CEmailKeyword"), L"");
    EXPECT_FALSE(store.GetBool(L"CUseEmailLang"));
    page->Destroy();

    // A user preset file that is not a settings file.
    ASSERT_TRUE(WriteFileAtomically(runner.DataFile(L"UserCountryPresets.xml"), "not a settings file"));
    page = Open(Factory<WP_CountryEmails>());
    // The combo offers the placeholder and the stock presets only, nothing from the broken file.
    EXPECT_EQ(PresetEntries().size(), 1 + PresetNames(page->m_stockPresets).size());
    EXPECT_GE(PresetNames(page->m_stockPresets).size(), 5u) << "the built-in stock presets";
}

// Every shipped preset sets every key of each page, and every list value
// names an entry of the shipped country data.
TEST_F(CountryPages, ShippedPresetsSetEveryKeyWithKnownValues)
{
    // Collects the keys of the zone, country and language tables; every piece of a preset's list
    // value must be one of them.
    const auto tables = theCountryData.GetTables();
    std::set<std::wstring> known;
    for (const auto* list : {&tables->zones, &tables->countries, &tables->languages})
        for (const TLD_ZONE& entry : *list)
            known.insert(entry.key);
    // Preset key counts per page; the full page's 36 is the emails page's 20 plus the queue page's
    // 16.
    const std::pair<PageFactory, std::size_t> pages[] = {
        {Factory<WP_CountryEmails>(), 20}, {Factory<WP_CountryQueue>(), 16}, {Factory<WP_CountryFilter>(), 36}};
    for (const auto& [make, keyCount] : pages) {
        WP_CountryFilter* page = Open(make);
        EXPECT_EQ(page->PresetKeys().size(), keyCount);
        const std::size_t presets = PresetNames(page->m_stockPresets).size();
        // Presets are numbered 1 to N without gaps, so every number up to the count exists.
        for (std::size_t number = 1; number <= presets; ++number) {
            for (const PRESET_KEY& key : page->PresetKeys()) {
                // "stale" is written first, so a key the preset leaves alone shows up after
                // applying.
                store.SetString(key.name, L"stale");
                const auto item = page->m_stockPresets.FindItem(PresetItemName(key.name, static_cast<int>(number)));
                ASSERT_TRUE(item) << number << ' ' << PresetItemName(key.name, 1);
                // The item's type must match the key's kind: 0 where key.text is set, 2 otherwise.
                EXPECT_EQ(item->type, key.text ? 0 : 2);
            }
            Choose(kPresets, static_cast<int>(number));
            page->OnPresetSelected();
            for (const PRESET_KEY& key : page->PresetKeys()) {
                if (!key.text) {
                    // A non-text key must be stored with type 2 after applying.
                    EXPECT_EQ(store.FindItem(key.name)->type, 2) << key.name;
                    continue;
                }
                const std::wstring value = store.GetString(key.name);
                EXPECT_NE(value, L"stale");
                // Keyword lists may be empty and hold free text, so only the "stale" check applies
                // to them.
                if (std::wstring_view(key.name).find(L"Keyword") != std::wstring_view::npos)
                    continue;
                EXPECT_FALSE(value.empty()) << key.name;
                // List values are tab-separated; each piece must be a known table key.
                for (const std::wstring& piece : SplitFields(value, L'\t'))
                    EXPECT_TRUE(known.contains(piece)) << key.name << ' ' << piece;
            }
        }
        page->Destroy();
    }
}

using CountryPanel = SheetRig;

// "TLD / Language / Encoding" opens the full page on a copy of the project:
// Cancel leaves the project byte-identical; ".at" chosen with the chooser
// and OK reaches the project, which is marked changed.
TEST_F(CountryPanel, OpensThePageOnACopyOfTheProject)
{
    ScopedSettings keep(theProjectSettings);
    theProjectSettings.SetBool(L"ScanEmail", true);
    theProjectSettings.SetBool(L"EmailByCountry", true);
    theProjectSettings.SetBool(L"CUseEmailTLD", true);
    theProjectSettings.SetString(L"CEmailTLD", L".de");
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, true);
    CZELK3_Window& frame = *runner.App().MainWindow();
    std::string before;
    // Serialized project before the page opens, for a byte comparison after Cancel.
    ASSERT_TRUE(theProjectSettings.SaveToString(before));

    WP_CountryFilter* page = nullptr;
    // Waits for the modal dialog, then takes its first child as the page.
    const auto openPage = [&] {
        script.WaitFor([] { return ModalDialog() != nullptr; }).Then([&] {
            page = dynamic_cast<WP_CountryFilter*>(ModalDialog()->GetChildren().GetFirst()->GetData());
            ASSERT_TRUE(page);
        });
    };
    openPage();
    script.Then([&] {
        // Changes two boxes, so Cancel has edits to throw away.
        ClickControl(page->FindWindow(kNot), true);
        ClickControl(page->FindWindow(kUse), false);
        Press(ModalDialog(), wxID_CANCEL);
    });
    // The script starts before the link is opened, since the dialog runs modally and its steps run
    // from within that modal loop.
    script.Start();
    OpenMonitorPanelLink(frame, MonitorPanelIds::kCountryFilter);
    ASSERT_TRUE(script.Finished());
    std::string after;
    ASSERT_TRUE(theProjectSettings.SaveToString(after));
    // Cancel must leave the project byte-identical.
    EXPECT_EQ(after, before);
    EXPECT_EQ(theZelkStatus.GetProjectStatus() & CZelkStatus::PJS_MODIFIED, 0u);

    // Drops the first run's steps before queueing the second run.
    script.Clear();
    openPage();
    // Posted: the chooser runs modally, and a step must return.
    script.Then([&] { page->CallAfter([page] { Press(page, kEdit); }); })
        .WaitFor([] { return Chooser() != nullptr; })
        .Then([] {
            CChoiceItemsLst* chooser = Chooser();
            wxListCtrl* left = chooser->List(CChoiceItemsLst::kAvailable);
            // Selects "Austria" among the available items, then presses button 1476 and OK.
            left->SetItemState(left->FindItem(-1, "Austria"), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            Press(chooser, 1476);
            Press(chooser, wxID_OK);
        })
        .WaitFor([] { return Chooser() == nullptr; })
        .Then([] { Press(ModalDialog(), wxID_OK); });
    script.Start();
    OpenMonitorPanelLink(frame, MonitorPanelIds::kCountryFilter);
    ASSERT_TRUE(script.Finished());
    // The chosen ".at" joins the existing ".de", tab-separated and ahead of it.
    EXPECT_EQ(theProjectSettings.GetString(L"CEmailTLD"), L".at\t.de");
    EXPECT_NE(theZelkStatus.GetProjectStatus() & CZelkStatus::PJS_MODIFIED, 0u);
    // OK asks the engine to apply once.
    EXPECT_EQ(applyRequests, 1);
    EXPECT_TRUE(script.messages.empty());
    theZelkStatus.SetProjectStatus(CZelkStatus::PJS_MODIFIED, true); // nothing to ask at exit
}
