/*
 * Tests the script-filter page, which keeps one script per result type of the project's scan
 * objects. The fixture loads the built-in schemes when needed, seeds the scan objects and the
 * app-wide templates, and builds the page only on first use. Stored scripts are records of a Y/N
 * flag, a result type and the script, separated by vertical tabs. The tests check the offered
 * result types and fields, the saved records, the read-only editor while a script is off, how
 * syntax errors are reported, and that a vertical tab in a script is refused.
 */
#include "config/wizard/WP_JScriptFilter.h"

#include "engine/CZelkManagerBase.h"
#include "foundation/BuiltinResources.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "processing/CZelkParserBase.h"
#include "processing/SchemesLoader.h"
#include "tests/config/PageRig.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/stc/stc.h>

namespace {

class ScriptFilterPage : public PageRig
{
protected:
    void SetUp() override
    {
        PageRig::SetUp();
        CZelkParserBase* parser = nullptr;
        // Schemes come from the built-in schemes.xml only when EmailAddresses is not yet known to
        // theZelkManager; a failed load stops the test.
        if (!theZelkManager.Lookup(L"EmailAddresses", parser)) {
            const auto schemes = FindBuiltinResource("schemes.xml");
            ASSERT_TRUE(schemes && LoadAllSchemes(FromUtf8(*schemes), nullptr));
        }
        // Three scan objects, but only two result types are expected, so NoSuchScheme offers none.
        store.SetString(L"ScanObjects", L"EmailAddresses\nFAXSearch2\nNoSuchScheme");
        // Templates are name, result type and code joined by vertical tabs; Insert on Email.Result
        // uses the first one's code.
        theAppSettings.SetString(L"JScriptTemplates",
                                 L"Approve all\vEmail.Result\vzelk3.Approve();\v"
                                 L"Digits\vFAX.Result\vzelk3.Approve(); // digits");
    }

    // The page is made on first call, so a test can seed the store before it is built, as the
    // saving test does.
    WP_JScriptFilter* Page()
    {
        if (!m_page)
            m_page = MakePage<WP_JScriptFilter>();
        return m_page;
    }
    void Check(bool on) { Click(WP_JScriptFilter::kUseScript, on); }
    void TypeScript(const std::wstring& script) { Page()->Editor()->SetText(script); }
    bool Leave() { return Page()->LeavePage(1); }

private:
    WP_JScriptFilter* m_page = nullptr;
};

} // namespace

TEST_F(ScriptFilterPage, OffersTheProjectsResultTypesWithTheirFields)
{
    Page();
    auto* types = Get<wxChoice>(WP_JScriptFilter::kResultTypes);
    ASSERT_EQ(types->GetCount(), 2u);
    EXPECT_EQ(types->GetString(0), "Email.Result");
    EXPECT_EQ(types->GetString(1), "FAX.Result");
    auto* fields = Get<wxListCtrl>(WP_JScriptFilter::kFields);
    // For FAX.Result the listed fields skip index 1; the second row's second column is expected to
    // read "Context".
    Choose(WP_JScriptFilter::kResultTypes, 1);
    // The page field (index 1) is not offered.
    ASSERT_EQ(fields->GetItemCount(), 2);
    EXPECT_EQ(fields->GetItemText(0), "DataField(0)");
    EXPECT_EQ(fields->GetItemText(1), "DataField(2)");
    EXPECT_EQ(fields->GetItemText(1, 1), "Context");
}

TEST_F(ScriptFilterPage, SavesOneRecordPerScriptAndKeepsUnknownOnes)
{
    // A record for a result type the project does not offer is saved back unchanged, ahead of the
    // page's own records.
    store.SetString(L"JScriptFilter", L"Y\vRenamed.Result\vkeep();");
    Page();
    Check(true);
    // Email.Result is selected first; "  x  " is saved trimmed as "x", and FAX.Result's "y" is
    // saved with N because its switch was turned off.
    TypeScript(L"  x  ");
    Choose(WP_JScriptFilter::kResultTypes, 1);
    Check(true);
    TypeScript(L"y");
    Check(false);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(store.GetString(L"JScriptFilter"),
              L"Y\vRenamed.Result\vkeep();\vY\vEmail.Result\vx\vN\vFAX.Result\vy");
    EXPECT_TRUE(TakeMessages().empty()) << "undefined names fail only when run";
}

TEST_F(ScriptFilterPage, ANewResultTypeStartsGreyAndReadOnly)
{
    Page();
    auto* editor = Page()->Editor();
    ASSERT_TRUE(editor);
    EXPECT_FALSE(Get<wxCheckBox>(WP_JScriptFilter::kUseScript)->GetValue());
    EXPECT_TRUE(editor->GetReadOnly());
    EXPECT_EQ(editor->GetText(), "");
    ::Click(Get<wxButton>(WP_JScriptFilter::kInsert), wxEVT_BUTTON);
    EXPECT_EQ(editor->GetText(), "") << "Insert does nothing while the script is off";
    // Switching the script on makes the editor writable, and Insert then puts in the Email.Result
    // template's code.
    Check(true);
    EXPECT_FALSE(editor->GetReadOnly());
    ::Click(Get<wxButton>(WP_JScriptFilter::kInsert), wxEVT_BUTTON);
    EXPECT_EQ(editor->GetText(), "zelk3.Approve();");
}

TEST_F(ScriptFilterPage, ASyntaxErrorIsShownWithItsLineOncePerChange)
{
    Page();
    Check(true);
    // A syntax error is reported but does not refuse leaving, and the faulty script is still
    // stored as typed.
    TypeScript(L"var a = 1;\r\n\r\nif (a {");
    ASSERT_TRUE(Leave());
    auto messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(L"line 2"), std::wstring::npos) << messages[0];
    EXPECT_NE(messages[0].find(L"Email.Result"), std::wstring::npos);
    EXPECT_EQ(store.GetString(L"JScriptFilter"), L"Y\vEmail.Result\vvar a = 1;\r\n\r\nif (a {");
    // An unchanged script is not reported twice; reactivating the page reports it again.
    ASSERT_TRUE(Leave());
    EXPECT_TRUE(TakeMessages().empty()) << "no change, no second message";
    Page()->OnSetActive();
    ASSERT_TRUE(Leave());
    EXPECT_EQ(TakeMessages().size(), 1u) << "activation clears the flag";

    // A script using ActiveXObject is reported with a message naming it.
    TypeScript(L"new ActiveXObject('x');");
    ASSERT_TRUE(Leave());
    messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(L"ActiveXObject"), std::wstring::npos);
}

TEST_F(ScriptFilterPage, AVerticalTabKeepsTheUserOnThePage)
{
    Page();
    Check(true);
    // A vertical tab would split the stored records, so leaving is refused with one message and
    // nothing is stored.
    TypeScript(L"a\v b");
    EXPECT_FALSE(Leave());
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_EQ(store.GetString(L"JScriptFilter"), L"");
}
