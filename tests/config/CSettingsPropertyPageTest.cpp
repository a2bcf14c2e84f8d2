/*
 * Tests the CSettingsPropertyPage helpers that move values between controls and a CZelkSettings
 * store. They use a page subclass that holds one control of each kind and records saves,
 * validations and wizard directions. Each test starts the application runner, then builds a fresh
 * page in a frame of its own; TearDown destroys that frame and pumps events so the page goes with
 * it. The tests cover numbers and texts in edits, check boxes, choices by index and by text,
 * tab-separated list rows, column widths, enabling by a check box, caption trimming, and leaving a
 * page inside a wxWizard.
 */
#include "config/CSettingsPropertyPage.h"

#include "tests/app/AppRunner.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <climits>

namespace {

enum
{
    // Ids start at 100 and follow on. kMissing is never created, so it tests how each helper
    // handles an id with no control.
    kCheck = 100,
    kEdit,
    kCombo,
    kList,
    kListBox,
    kMissing,
};

// A page with one control of each kind the binders serve.
class BinderPage : public CSettingsPropertyPage
{
public:
    // Store, standalone flag and caption are set before Create is called. The caption test expects
    // only a standalone page to keep the part before "::".
    BinderPage(CZelkSettings& store, bool standalone = false)
    {
        m_pSettings = &store;
        m_bStandalone = standalone;
        SetCaption(L"Network::Anti-flood");
    }

    void SaveSettings() override { ++saves; }
    bool ValidateSettings() override
    {
        // Records "v" so the wizard test can see validation come after the direction. The result
        // is whatever the test put in valid.
        order += L"v";
        return valid;
    }
    // A nonzero direction records "n" for Next and zero records "b" for Back, the letters the
    // wizard test checks.
    void SetWizardDirection(int direction) override { order += direction ? L"n" : L"b"; }

    int saves = 0;
    bool valid = true;
    std::wstring order;

    wxCheckBox* check = nullptr;
    wxTextCtrl* edit = nullptr;
    wxChoice* combo = nullptr;
    wxListCtrl* list = nullptr;
    wxListBox* listBox = nullptr;

protected:
    void CreateControls() override
    {
        // The third state is open to the user, so the test can set the undetermined state that
        // SaveCheck must store as false.
        check = new wxCheckBox(this, kCheck, "c", wxDefaultPosition, wxDefaultSize,
                               wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER);
        edit = new wxTextCtrl(this, kEdit, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
        combo = new wxChoice(this, kCombo);
        for (const char* text : {"Alpha", "Beta", "Gamma"})
            combo->Append(text);
        list = new wxListCtrl(this, kList, wxDefaultPosition, wxSize(300, 100), wxLC_REPORT);
        listBox = new wxListBox(this, kListBox);
    }
};

class SettingsPageTest : public ::testing::Test
{
protected:
    // Starts the application with -Silence before any page is made; a failed start stops the test
    // here.
    void SetUp() override { ASSERT_TRUE(runner.Start({"-Silence"})); }

    BinderPage* MakePage(bool standalone = false)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "pages");
        auto* page = new BinderPage(store, standalone);
        page->Create(frame);
        return page;
    }
    void TearDown() override
    {
        // The wizard test never calls MakePage, so frame can still be null here.
        if (frame)
            frame->Destroy();
        // A top-level window's Destroy is deferred; pumping lets it finish before the next test.
        runner.Pump();
    }

    AppRunner runner;
    CZelkSettings store;
    wxFrame* frame = nullptr;
};

} // namespace

// Numbers read from an edit stop at the first non-digit, never wrap past 32
// bits, and a missing control is a no-op (GetControlInt says -1).
TEST_F(SettingsPageTest, NumbersFromEditsReadTheLeadingDigitsClampedTo32Bits)
{
    BinderPage* page = MakePage();
    // Each row gives the text typed, the number SaveEditInt stores and what GetControlInt reads
    // back. Blanks around " 7 " are skipped, and blanks alone read as 0.
    const struct
    {
        const wchar_t* text;
        int saved;
        int controlInt;
    } cases[] = {
        {L"-1", -1, -1},
        {L"12ab", 12, 12},
        {L"ab", 0, 0},
        {L"   ", 0, 0},
        {L"  7 ", 7, 7},
        {L"12345678901234567890", INT_MAX, INT_MAX},
        {L"-12345678901234567890", INT_MIN, INT_MIN},
    };
    for (const auto& c : cases) {
        page->edit->ChangeValue(c.text);
        page->SaveEditInt(kEdit, L"N");
        EXPECT_EQ(store.GetNumber(L"N"), c.saved) << c.text;
        EXPECT_EQ(page->GetControlInt(kEdit), c.controlInt) << c.text;
    }
    // Loading writes the stored number back as plain decimal text.
    store.SetNumber(L"N", 42);
    page->LoadEditInt(kEdit, L"N");
    EXPECT_EQ(page->edit->GetValue(), "42");

    // Saving from an id with no control must not create the key at all.
    page->SaveEditInt(kMissing, L"Other");
    EXPECT_FALSE(store.FindItem(L"Other"));
    EXPECT_EQ(page->GetControlInt(kMissing), -1);
}

TEST_F(SettingsPageTest, TextsChecksAndCombosFollowTheirRules)
{
    BinderPage* page = MakePage();
    // Outer blanks and the line break are trimmed while the inner space stays.
    page->edit->ChangeValue(L"  a b \r\n");
    page->SaveEditText(kEdit, L"T");
    EXPECT_EQ(store.GetString(L"T"), L"a b");

    // The undetermined state is saved as unchecked.
    page->check->Set3StateValue(wxCHK_UNDETERMINED);
    page->SaveCheck(kCheck, L"B");
    EXPECT_FALSE(store.GetBool(L"B"));
    // Loading true, then saving under a new key, checks the round trip through the box.
    store.SetBool(L"B", true);
    page->LoadCheck(kCheck, L"B");
    page->SaveCheck(kCheck, L"B2");
    EXPECT_TRUE(store.GetBool(L"B2"));

    // By index: -1 shows the first entry, past the end shows none, none saves 0.
    store.SetNumber(L"I", -1);
    page->LoadComboIndex(kCombo, L"I");
    EXPECT_EQ(page->combo->GetSelection(), 0);
    store.SetNumber(L"I", 7);
    page->LoadComboIndex(kCombo, L"I");
    EXPECT_EQ(page->combo->GetSelection(), wxNOT_FOUND);
    page->SaveComboIndex(kCombo, L"I");
    EXPECT_EQ(store.GetNumber(L"I"), 0);

    // By text: case-blind match, the first entry when none matches, and no
    // selection leaves the key alone.
    store.SetString(L"S", L"gamma");
    page->LoadComboText(kCombo, L"S");
    EXPECT_EQ(page->combo->GetSelection(), 2);
    store.SetString(L"S", L"Delta");
    page->LoadComboText(kCombo, L"S");
    EXPECT_EQ(page->combo->GetSelection(), 0);
    page->combo->SetSelection(wxNOT_FOUND);
    page->SaveComboText(kCombo, L"S");
    EXPECT_EQ(store.GetString(L"S"), L"Delta");
}

// Rows keep their columns even where one is empty, and come back unchanged.
TEST_F(SettingsPageTest, ListTextsRoundTripWithEmptyColumnsInPlace)
{
    BinderPage* page = MakePage();
    // The header text is split on tabs into three columns.
    SetupListColumns(page, L"From\tTo\tNote", kList, 3);
    ASSERT_EQ(page->list->GetColumnCount(), 3);
    // The second row has an empty middle column and the third an empty first two. The save must
    // keep every tab to give back the same text.
    const std::wstring text = L"a\tb\tc\nd\t\tf\n\t\ti";
    store.SetString(L"L", text);
    page->LoadListCtrl(kList, L"L");
    ASSERT_EQ(page->list->GetItemCount(), 3);
    EXPECT_EQ(page->list->GetItemText(1, 2), "f");
    EXPECT_EQ(page->list->GetItemText(2, 0), "");
    page->SaveListCtrl(kList, L"L2");
    EXPECT_EQ(store.GetString(L"L2"), text);

    // The doubled tab gives no empty entry, leaving two items.
    store.SetString(L"LB", L"One\t\tTwo");
    page->LoadListBox(kListBox, L"LB");
    EXPECT_EQ(page->listBox->GetCount(), 2u);
    // Saving trims and lowercases each item and drops the all-blank one, keeping order: one, two,
    // mixed.
    page->listBox->Append(L" \t MiXed \t");
    page->listBox->Append(L"   ");
    page->SaveListBox(kListBox, L"LB");
    EXPECT_EQ(store.GetString(L"LB"), L"one\ttwo\tmixed");
}

TEST_F(SettingsPageTest, ColumnsShareTheWidthAndCombosTakeStringTexts)
{
    BinderPage* page = MakePage();
    SetupListColumns(page, L"A\tB\tC", kList, 3);
    // Room for columns is the control width less a vertical scroll bar and four pixels. With three
    // columns the first takes half and the third half of that half; for 280 pixels that is 140 and
    // 70. A single column takes all 280.
    const int width = page->list->GetSize().GetWidth() -
                      wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, page->list) - 4;
    EXPECT_EQ(page->list->GetColumnWidth(0), width / 2);
    EXPECT_EQ(page->list->GetColumnWidth(2), (width / 2) / 2);
    SetupListColumns(page, L"Only", kList, 1);
    EXPECT_EQ(page->list->GetColumnWidth(0), width);

    // Three string ids but only two values, so the third entry carries no client data and reads
    // back as null.
    const unsigned ids[] = {138, 138, 138};
    const long values[] = {5, 9};
    FillComboFromStrings(page->combo, ids, values, 2);
    ASSERT_EQ(page->combo->GetCount(), 3u);
    EXPECT_EQ(page->combo->GetString(0), "Processed");
    EXPECT_EQ(reinterpret_cast<long>(page->combo->GetClientData(1)), 9);
    EXPECT_EQ(page->combo->GetClientData(2), nullptr);
}

TEST_F(SettingsPageTest, EnableByCheckFollowsTheBox)
{
    BinderPage* page = MakePage();
    page->check->Set3StateValue(wxCHK_CHECKED);
    // kMissing in the list is skipped without upsetting the other two.
    page->EnableByCheck(kCheck, {kEdit, kList, kMissing});
    EXPECT_TRUE(page->edit->IsEnabled());
    page->check->Set3StateValue(wxCHK_UNCHECKED);
    page->EnableByCheck(kCheck, {kEdit, kList});
    EXPECT_FALSE(page->edit->IsEnabled());
    EXPECT_FALSE(page->list->IsEnabled());
    // With no check box behind kMissing, the edit is expected to stay disabled.
    page->EnableByCheck(kMissing, {kEdit});
    EXPECT_FALSE(page->edit->IsEnabled());
}

TEST_F(SettingsPageTest, AStandalonePageKeepsItsFullCaption)
{
    // Without the standalone flag only the text after "::" is shown.
    EXPECT_EQ(MakePage(false)->GetLabel(), "Anti-flood");
    // Destroying the first frame here leaves TearDown just the second one, which MakePage stores
    // in frame.
    frame->Destroy();
    EXPECT_EQ(MakePage(true)->GetLabel(), "Network::Anti-flood");
}

// In a wizard, leaving tells the direction, saves, then validates; a page
// that fails validation stays shown on Next and on Back.
TEST_F(SettingsPageTest, AWizardPageThatFailsValidationIsNotLeft)
{
    // Both pages are created in the wizard and added to its page-area sizer so the wizard can size
    // and show them.
    auto* wizard = new wxWizard(nullptr, wxID_ANY, "w");
    auto* first = new BinderPage(store);
    first->Create(wizard);
    auto* second = new BinderPage(store);
    second->Create(wizard);
    first->SetNextPage(second);
    second->SetPrevPage(first);
    wizard->GetPageAreaSizer()->Add(first);
    wizard->GetPageAreaSizer()->Add(second);
    // Sends a button event as a real click would, so the wizard's own Next and Back handling runs.
    const auto press = [wizard](int id) {
        wxWindow* button = wizard->FindWindow(id);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    };
    wizard->ShowPage(first);
    first->valid = false;
    press(wxID_FORWARD);
    EXPECT_EQ(wizard->GetCurrentPage(), first);
    // Even though validation failed, the page was saved once and the direction was told first.
    EXPECT_EQ(first->order, L"nv");
    EXPECT_EQ(first->saves, 1);
    first->valid = true;
    press(wxID_FORWARD);
    EXPECT_EQ(wizard->GetCurrentPage(), second);
    second->valid = false;
    // Back is refused as well when the page fails, with "b" recorded before "v".
    press(wxID_BACKWARD);
    EXPECT_EQ(wizard->GetCurrentPage(), second);
    EXPECT_EQ(second->order, L"bv");
    // The pages are children of the wizard, so destroying it takes them along.
    wizard->Destroy();
}
