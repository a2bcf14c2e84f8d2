#include "config/wizard/WP_WebForm.h"

#include "tests/config/PageRig.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

using WebFormPage = PageRig;

// The page over the text: the start address, the sample's forms and the
// chosen form's fields by kind; the second form chosen, its list set to
// Item3 and a password typed, the text saved marks that form, keeps Item3's
// submitted value and leaves the password out.
TEST_F(WebFormPage, ShowsTheFormsAndSavesTheChosenOnesValues)
{
    store.SetString(L"InitialUrl", L"http://127.0.0.1/start");
    auto* page = MakePage<WP_WebForm>();
    page->OnSetActive();
    auto* forms = Get<wxChoice>(WP_WebForm::kFormsId);
    EXPECT_EQ(Get<wxTextCtrl>(WP_WebForm::kFormUrlId)->GetValue(), "http://127.0.0.1/start");
    EXPECT_EQ(forms->GetCount(), 0u);
    EXPECT_EQ(page->Grid().GetRoot()->GetChildCount(), 0u);

    Click(Get<wxWindow>(WP_WebForm::kGetFormsId), wxEVT_BUTTON);
    ASSERT_EQ(forms->GetCount(), 2u);
    EXPECT_EQ(forms->GetString(1), "http://example.com/submit2.php");
    EXPECT_EQ(forms->GetSelection(), 0);
    wxPropertyGrid& grid = page->Grid();
    ASSERT_EQ(grid.GetRoot()->GetChildCount(), 4u);
    EXPECT_EQ(grid.GetRoot()->Item(2)->GetLabel(), "HIDDEN");
    EXPECT_TRUE(grid.GetRoot()->Item(2)->Item(0)->HasFlag(wxPG_PROP_READONLY));

    ChooseEntry(forms, 1);
    EXPECT_EQ(Get<wxComboBox>(WP_WebForm::kMethodId)->GetSelection(), WEB_FORM_GET);
    // Line 12 holds the second form's list, line 9 its password.
    grid.SetPropertyValue("line12", "Item3");
    grid.SetPropertyValue("line9", "s3cret");
    grid.SetPropertyValue("line8", "anna\tx");
    page->SaveSettings();
    const std::wstring saved = store.GetString(L"WebFormContent");
    EXPECT_NE(saved.find(L"FORM:http://example.com/submit.php\tPOST\n"), std::wstring::npos);
    EXPECT_NE(saved.find(L"FORM:http://example.com/submit2.php\tGET\tActive\nINPUT\tlogin2\tannax\n"
                         L"INPUT\tpassword2\t\n"),
              std::wstring::npos);
    EXPECT_NE(saved.find(L"LIST\tlst\tItem3\f3\tItem1\f1\tItem2\f2\tItem3\f3\nEND FORM"),
              std::wstring::npos);
    page->OnSetActive();
    EXPECT_EQ(forms->GetSelection(), 1);
    EXPECT_EQ(grid.GetPropertyValueAsString("line12"), "Item3");
    EXPECT_EQ(grid.GetPropertyValueAsString("line9"), "");
}
