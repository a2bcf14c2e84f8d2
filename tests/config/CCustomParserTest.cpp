// The scheme editor in the running program: editing a scheme changes what a
// crawl finds, new schemes and types parse at once, and the work survives
// OK and a reopening.
#include "config/schemes/CCustomParser.h"

#include "config/CRecordList.h"
#include "config/schemes/CPEGeneralTab.h"
#include "config/schemes/CPERegExpTab.h"
#include "config/schemes/CPEResultsTab.h"
#include "config/schemes/CPETabReplacement.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkManagerBase.h"
#include "engine/CZelkStatus.h"
#include "foundation/TextCodec.h"
#include "processing/CZelkRegExpParser.h"
#include "processing/CZelkResultsBase.h"
#include "tests/config/PageRig.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/OpenTestProject.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <set>

namespace {

class CCustomParserTest : public PageRig
{
protected:
    void TearDown() override
    {
        if (editor)
            editor->Destroy();
        runner.Dialogs().answer = wxID_YES; // leave a crawled project unsaved
        PageRig::TearDown();
    }

    CCustomParser& Open()
    {
        if (editor)
            editor->Destroy();
        editor = new CCustomParser(frame, CZelkMainCore::GetInstance());
        editor->Show();
        runner.Pump();
        return *editor;
    }

    template <class T> static T* On(wxWindow* page, int id)
    {
        T* control = dynamic_cast<T*>(page->FindWindow(id));
        EXPECT_TRUE(control) << id;
        return control;
    }
    // Types into an edit as the user would: the text, then its change event.
    static void TypeInto(wxWindow* page, int id, const wxString& text)
    {
        On<wxTextCtrl>(page, id)->SetValue(text);
    }
    static void Press(wxWindow* window, int id)
    {
        auto* button = On<wxButton>(window, id);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    }
    int SchemeIndex(const std::wstring& alias) const
    {
        const auto& schemes = editor->Model().schemes;
        for (std::size_t i = 0; i < schemes.size(); ++i) {
            if (schemes[i].alias == alias)
                return static_cast<int>(i);
        }
        return -1;
    }
    void ChooseScheme(const std::wstring& alias)
    {
        ChooseEntry(On<wxChoice>(editor, 1168), SchemeIndex(alias));
    }

    // The e-mail addresses a crawl of url stores.
    std::set<std::wstring> Crawl(const std::string& url)
    {
        EXPECT_TRUE(OpenUrlProject(runner.Home().Path(L"project.xml"), url, L"ScanEmail"));
        CZelkMainCore* core = CZelkMainCore::GetInstance();
        wxCommandEvent run(wxEVT_MENU, 329);
        runner.App().MainWindow()->ProcessWindowEvent(run);
        EXPECT_TRUE(runner.PumpUntil(
            [] { return theZelkStatus.GetProcessStatus() == CZelkStatus::PS_STOPPED; }));
        EXPECT_TRUE(runner.PumpUntil([core] { return core->CanExit(); }));
        std::set<std::wstring> found;
        for (CZelkResultsBase* store : core->GetResultsList()) {
            for (int row = 0; store->GetName() == L"Email.Result" && row < store->GetRowCount();
                 ++row)
                found.insert(store->GetRow(row)->fields.at(0));
        }
        return found;
    }

    CCustomParser* editor = nullptr;
};

} // namespace

TEST_F(CCustomParserTest, AReplacementAddedToTheEmailSchemeChangesWhatACrawlFinds)
{
    LoopbackServer site("127.0.0.1");
    site.SetPage("/contact.html", "<html><body><p>Write to info #at# example.org</p></body></html>");
    EXPECT_EQ(Crawl(site.Url("/contact.html")), std::set<std::wstring>{});

    CCustomParser& dialog = Open();
    ChooseScheme(L"EmailAddresses");
    CRecordList* rules = dialog.Replacements()->List();
    const std::size_t before = rules->GetCount();
    // "New" selects the new entry's row before its label is typed.
    rules->GetListCtrl()->SetItemState(static_cast<long>(before), wxLIST_STATE_SELECTED,
                                       wxLIST_STATE_SELECTED);
    ASSERT_TRUE(rules->AddEntry(L"at sign"));
    EXPECT_EQ(rules->GetSelection(), static_cast<int>(before));
    TypeInto(dialog.Replacements(), 1221, "/\\s*#at#\\s*/\r\n");
    TypeInto(dialog.Replacements(), 1207, "@");
    EXPECT_EQ(On<wxTextCtrl>(dialog.Replacements(), 1221)->GetValue(), "/\\s*#at#\\s*/");
    Press(&dialog, CCustomParser::ID_SAVE_AND_CLOSE);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(TakeMessages(), std::vector<std::wstring>{});

    EXPECT_EQ(Crawl(site.Url("/contact.html")), std::set<std::wstring>{L"info@example.org"});

    CCustomParser& reopened = Open();
    const CP_SCHEME& emails = reopened.Model().schemes.at(SchemeIndex(L"EmailAddresses"));
    ASSERT_EQ(emails.replacements.size(), before + 1);
    EXPECT_EQ(emails.replacements.back().search, L"/\\s*#at#\\s*/");
    EXPECT_EQ(emails.replacements.back().replace, L"@");
}

TEST_F(CCustomParserTest, ANewGlobalSchemeAndTypeParseAsSoonAsApplied)
{
    CCustomParser& dialog = Open();
    CPEResultsTab* results = dialog.Results();
    ASSERT_TRUE(results->Types()->AddEntry(L"TestType"));
    EXPECT_EQ(On<wxTextCtrl>(results, 1223)->GetValue(), "New result type (1)");
    ClickControl(On<wxCheckBox>(results, 1115), true);
    ASSERT_TRUE(results->Fields()->AddEntry(L"Result"));
    EXPECT_EQ(On<wxTextCtrl>(results, 1190)->GetValue(), "100");
    EXPECT_FALSE(On<wxCheckBox>(results, 1081)->IsEnabled());
    ClickControl(On<wxCheckBox>(results, 1144), true);
    EXPECT_TRUE(On<wxCheckBox>(results, 1081)->IsEnabled());
    TypeInto(results, 1190, "0");

    Press(dialog.General(), 1036);
    TypeInto(dialog.General(), 1179, "Test"); // the new scheme's alias
    ASSERT_EQ(dialog.CurrentScheme()->alias, L"Test");
    ClickControl(On<wxCheckBox>(dialog.General(), 1115), true);
    auto* resultType = On<wxChoice>(dialog.General(), 1167);
    ChooseEntry(resultType, resultType->FindString("TestType"));
    ASSERT_TRUE(dialog.RegExps()->List()->AddEntry(L"numbers"));
    EXPECT_EQ(On<wxChoice>(dialog.RegExps(), 1150)->GetSelection(), 3);
    TypeInto(dialog.RegExps(), 1221, "/foo(\\d+)/");
    TypeInto(dialog.RegExps(), 1207, "${1}");
    Press(&dialog, 1050);
    EXPECT_EQ(TakeMessages(), std::vector<std::wstring>{});
    EXPECT_EQ(dialog.Model().types.back().fields.at(0).cW, 10);

    CZelkRegExpParser* test = nullptr;
    ASSERT_TRUE(theZelkManager.Lookup(L"Test", test));
    ZK_JOB job;
    job.url = L"http://127.0.0.1/";
    bool addLinks = true;
    bool addResults = true;
    test->ParseDocument(job, L"foo12 foo7 foo12", addLinks, addResults, nullptr);
    CZelkResultsBase* store = nullptr;
    ASSERT_TRUE(theZelkManager.Lookup(L"TestType.Result", store));
    ASSERT_EQ(store->GetRowCount(), 2);
    EXPECT_EQ(store->GetRow(0)->fields.at(0), L"12");
    EXPECT_EQ(store->GetRow(1)->fields.at(0), L"7");

    // The type is used now: deleting it is refused, naming the scheme.
    results->Types()->Select(static_cast<int>(dialog.Model().types.size()) - 1);
    EXPECT_FALSE(results->Types()->DeleteEntry(dialog.Model().types.size() - 1));
    const auto messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(L"\"Test\""), std::wstring::npos);
    EXPECT_EQ(dialog.Model().types.back().alias, L"TestType");
}

TEST_F(CCustomParserTest, EnterAndEscKeepItOpenAndANonGlobalSchemeSurvivesOk)
{
    CCustomParser& dialog = Open();
    EXPECT_EQ(dialog.GetDefaultItem(), nullptr);
    for (const int key : {WXK_ESCAPE, WXK_RETURN}) {
        wxKeyEvent press(wxEVT_CHAR_HOOK);
        press.m_keyCode = key;
        press.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(press);
        runner.Pump();
        EXPECT_TRUE(dialog.IsShown()) << key;
    }

    for (int n = 0; n < 3; ++n)
        Press(dialog.General(), 1036);
    EXPECT_EQ(dialog.CurrentScheme()->alias, L"Custom 3");
    EXPECT_FALSE(dialog.CurrentScheme()->global);
    TypeInto(dialog.General(), 1179, "bad/alias");
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_EQ(dialog.CurrentScheme()->alias, L"Custom 3");
    EXPECT_EQ(On<wxTextCtrl>(dialog.General(), 1179)->GetValue(), "Custom 3");
    Press(&dialog, CCustomParser::ID_SAVE_AND_CLOSE);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);

    CCustomParser& reopened = Open();
    ASSERT_GE(SchemeIndex(L"Custom 3"), 0);
    EXPECT_FALSE(reopened.Model().schemes[SchemeIndex(L"Custom 3")].global);
    CZelkRegExpParser* absent = nullptr;
    EXPECT_FALSE(theZelkManager.Lookup(L"Custom 1", absent));
}

// A text that does not read, or a document the engine refuses, changes
// nothing and keeps the dialog open.
TEST_F(CCustomParserTest, BadTextsAndRefusedDocumentsChangeNothing)
{
    CCustomParser& dialog = Open();
    const SchemesModel before = dialog.Model();
    EXPECT_FALSE(dialog.LoadDocument(L"<Global><Scheme>", L""));
    EXPECT_EQ(dialog.Model(), before);
    auto messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(L"Error during parse schemes", 0), 0u);

    ChooseScheme(L"EmailAddresses");
    ASSERT_TRUE(dialog.RegExps()->List()->AddEntry(L"broken"));
    TypeInto(dialog.RegExps(), 1221, "/(unclosed/");
    const std::wstring engineText = CZelkMainCore::GetInstance()->GetSchemesXml();
    Press(&dialog, CCustomParser::ID_SAVE_AND_CLOSE);
    EXPECT_TRUE(dialog.IsShown());
    messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(L"/(unclosed/"), std::wstring::npos);
    EXPECT_EQ(CZelkMainCore::GetInstance()->GetSchemesXml(), engineText);
}
