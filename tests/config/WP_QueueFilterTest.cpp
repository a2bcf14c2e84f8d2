// The rule page with its dialogs shown for real: rules keep their stored
// order, new ones are appended in the filter's text form, and a refused or
// abandoned entry changes nothing.
#include "config/wizard/WP_QueueFilter.h"

#include "config/CRecordList.h"
#include "config/wizard/CRuleDomainSelect.h"
#include "config/wizard/CRuleItemDialog.h"
#include "config/wizard/CRuleItemEdit.h"
#include "tests/config/PageRig.h"
#include "tests/config/SheetRig.h"

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace {

// The shown modal dialog of type T, if any (dialogs may be nested).
template <typename T> T* Shown()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<T*>(window); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}

template <typename T> T* On(wxWindow* dialog, int id)
{
    T* control = dynamic_cast<T*>(dialog->FindWindow(id));
    EXPECT_TRUE(control) << id;
    return control;
}

class QueueFilterPage : public SheetRig
{
protected:
    void SetUp() override
    {
        SheetRig::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "page");
        frame->Show();
    }
    void TearDown() override
    {
        frame->Destroy();
        SheetRig::TearDown();
    }

    WP_QueueFilter* Make(const std::wstring& rules)
    {
        store.SetBool(L"UseQueueLinksFilter", true);
        store.SetString(L"QueueLinksFilter", rules);
        auto* page = new WP_QueueFilter();
        page->m_pSettings = &store;
        EXPECT_TRUE(page->Create(frame));
        page->OnSetActive();
        return page;
    }
    std::wstring Saved(WP_QueueFilter* page)
    {
        page->SaveSettings();
        return store.GetString(L"QueueLinksFilter");
    }
    // Target and Rule as the user answers them: all domains, "do not
    // contains" keyword, the first action.
    void AnswerNewRule(const wchar_t* keyword)
    {
        script.WaitFor([] { return Shown<CRuleDomainSelect>() != nullptr; }).Then([] {
            wxDialog* target = Shown<CRuleDomainSelect>();
            ClickControl(On<wxRadioButton>(target, CRuleDomainSelect::kAllRadio), true);
            Press(target, wxID_OK);
        });
        script.WaitFor([] { return Shown<CRuleItemDialog>() != nullptr; }).Then([keyword] {
            wxDialog* rule = Shown<CRuleItemDialog>();
            ChooseEntry(On<wxChoice>(rule, CRuleItemDialog::kCondition), 1);
            On<wxTextCtrl>(rule, CRuleItemDialog::kKeyword)->SetValue(keyword);
            Press(rule, wxID_OK);
        });
    }

    wxFrame* frame = nullptr;
    CZelkSettings store;
};

const std::wstring kBA = L"b\t*\tY\tx\t7\t5\na\tshop.example\tN\ty\t0\t5\n";

} // namespace

TEST_F(QueueFilterPage, RulesKeepTheirOrderAndNewOnesAreAppended)
{
    WP_QueueFilter* page = Make(kBA);
    EXPECT_EQ(Saved(page), kBA);

    AnswerNewRule(L" cart ");
    script.Start();
    ASSERT_TRUE(page->List()->AddEntry(L"no cart"));
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(page->List()->GetSelection(), 2);
    EXPECT_EQ(Saved(page), kBA + L"no cart\t*\tY\t\x03" L"cart\t7\t5\n");

    page->List()->Select(0);
    ASSERT_TRUE(page->List()->MoveEntry(1, true));
    EXPECT_EQ(Saved(page).substr(0, 2), L"a\t");
    EXPECT_TRUE(script.messages.empty());
}

// Escape or the window's close in Target or Rule drops the new rule;
// refused names change nothing and open no dialog.
TEST_F(QueueFilterPage, AbandonedOrRefusedRulesChangeNothing)
{
    WP_QueueFilter* page = Make(kBA);
    for (bool closeTarget : {true, false}) {
        script.Clear();
        script.WaitFor([] { return Shown<CRuleDomainSelect>() != nullptr; }).Then([closeTarget] {
            wxDialog* target = Shown<CRuleDomainSelect>();
            if (closeTarget) {
                target->Close();
                return;
            }
            ClickControl(On<wxRadioButton>(target, CRuleDomainSelect::kAllRadio), true);
            Press(target, wxID_OK);
        });
        if (!closeTarget)
            script.WaitFor([] { return Shown<CRuleItemDialog>() != nullptr; }).Then([] {
                wxDialog* rule = Shown<CRuleItemDialog>();
                EXPECT_FALSE(rule->FindWindow(wxID_OK)->IsEnabled()) << "no keyword yet";
                rule->Close();
            });
        script.Start();
        EXPECT_FALSE(page->List()->AddEntry(L"dropped"));
        EXPECT_TRUE(script.Finished());
    }
    script.Clear();
    for (const wchar_t* name : {L"  ", L"a\tb", L"a\x01"})
        EXPECT_FALSE(page->List()->AddEntry(name));
    page->List()->RenameEntry(0, L"x\x03");
    EXPECT_EQ(script.messages.size(), 4u);
    EXPECT_EQ(Saved(page), kBA);
}

// The keyword dialog: its text counts without "()&| !" at the ends, and the
// only keyword cannot be emptied.
TEST_F(QueueFilterPage, KeywordDialogTrimsAndKeepsTheOnlyKeyword)
{
    WP_QueueFilter* page = Make(L"r\t*\tY\tx\t7\t5\n");
    page->List()->Select(0);
    const auto edit = [&](const wchar_t* text) {
        bool offered = false;
        script.Clear();
        script.WaitFor([] { return Shown<CRuleItemEdit>() != nullptr; }).Then([&offered, text] {
            wxDialog* dialog = Shown<CRuleItemEdit>();
            On<wxTextCtrl>(dialog, CRuleItemEdit::kKeyword)->SetValue(text);
            offered = dialog->FindWindow(wxID_OK)->IsEnabled();
            if (offered)
                Press(dialog, wxID_OK);
            else
                dialog->Close();
        });
        script.Start();
        page->OnRuleLink(L"keyword_0");
        EXPECT_TRUE(script.Finished());
        return offered;
    };
    EXPECT_FALSE(edit(L"()"));
    EXPECT_TRUE(edit(L"(shop!)"));
    EXPECT_EQ(Saved(page), L"r\t*\tY\tshop\t7\t5\n");
    EXPECT_NE(page->SentenceHtml().find(L">shop</a>"), std::wstring::npos);
}

// The store writes the operator characters so that a rule survives a save
// and a load of the project.
TEST(QueueFilterText, OperatorCharactersSurviveTheProjectFile)
{
    CZelkSettings saved;
    const std::wstring rules = L"r\t*\tY\tshop \x01 \x03" L"cart \x02 buy\t7\t5\n";
    saved.SetString(L"QueueLinksFilter", rules);
    std::string text;
    ASSERT_TRUE(saved.SaveToString(text));
    CZelkSettings loaded;
    ASSERT_TRUE(loaded.LoadFromString(std::string_view(text)));
    EXPECT_EQ(loaded.GetString(L"QueueLinksFilter"), rules);
}
