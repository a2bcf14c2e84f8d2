// The authorization page: what leaving it accepts and refuses, the start
// address offered as login address, and the masked password.
#include "config/wizard/WP_HTTPAuthorization.h"

#include "foundation/CStringTable.h"
#include "tests/config/PageRig.h"

#include <wx/combobox.h>
#include <wx/textctrl.h>

using HTTPAuthorizationPage = PageRig;

// Each case starts from a cleared store and a fresh page. Basic login needs a non-blank user name;
// the web form needs an http address, so a bare host, an ftp address and a relative name are all
// refused.
TEST_F(HTTPAuthorizationPage, LeavingChecksEachKindOnItsOwn)
{
    const struct
    {
        bool basic;
        const char* login;
        bool webForm;
        const char* loginUrl;
        unsigned refusal; // 0: accepted
    } cases[] = {
        {true, "  ", false, "", 404},
        {true, "ann", false, "", 0}, // an empty password passes
        {false, "", true, "127.0.0.2/login", 416},
        {false, "", true, "ftp://127.0.0.2/login", 416},
        {false, "", true, "http://127.0.0.2/login", 0},
        {true, "ann", true, "login.html", 416},
        {true, "", true, "http://127.0.0.2/login", 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loginUrl);
        store.Clear();
        auto* page = MakePage<WP_HTTPAuthorization>();
        page->OnSetActive();
        Click(WP_HTTPAuthorization::kBasic, c.basic);
        Click(WP_HTTPAuthorization::kWebForm, c.webForm);
        Type(WP_HTTPAuthorization::kLogin, c.login);
        // The login address is set straight on the combo rather than typed.
        Get<wxComboBox>(WP_HTTPAuthorization::kLoginUrl)->SetValue(c.loginUrl);
        EXPECT_EQ(page->LeavePage(1), c.refusal == 0);
        const std::vector<std::wstring> messages = TakeMessages();
        if (c.refusal == 0)
            EXPECT_TRUE(messages.empty());
        else
            EXPECT_EQ(messages, std::vector<std::wstring>{LoadStringText(c.refusal)});
        // The basic switch reaches the store whether or not leaving is refused; the password stays
        // empty because no case types one.
        EXPECT_EQ(store.GetBool(L"AuthBasicHTTP"), c.basic);
        EXPECT_EQ(store.GetString(L"AuthBasicPassword"), L"");
        page->Destroy();
    }
}

// Without a login address the start address is offered; the password edit
// shows no characters, and the login controls follow their check box.
TEST_F(HTTPAuthorizationPage, OffersTheStartAddressAndMasksThePassword)
{
    // Web form on with no stored login address, so activation offers InitialUrl in the login
    // combo.
    store.SetString(L"InitialUrl", L"http://127.0.0.2/start.html");
    store.SetBool(L"AuthWebForm", true);
    store.SetString(L"AuthBasicPassword", L"s3cret");
    auto* page = MakePage<WP_HTTPAuthorization>();
    page->OnSetActive();
    EXPECT_EQ(Get<wxComboBox>(WP_HTTPAuthorization::kLoginUrl)->GetValue(), "http://127.0.0.2/start.html");
    EXPECT_TRUE(Get<wxTextCtrl>(WP_HTTPAuthorization::kPassword)->HasFlag(wxTE_PASSWORD));
    // Basic login is off, so its login edit starts disabled while the web-form combo is enabled.
    EXPECT_FALSE(Get<wxTextCtrl>(WP_HTTPAuthorization::kLogin)->IsEnabled());
    EXPECT_TRUE(Get<wxComboBox>(WP_HTTPAuthorization::kLoginUrl)->IsEnabled());
    Click(WP_HTTPAuthorization::kBasic, true);
    EXPECT_TRUE(Get<wxTextCtrl>(WP_HTTPAuthorization::kPassword)->IsEnabled());
    Type(WP_HTTPAuthorization::kLogin, "ann");
    // Leaving stores the offered start address as the web-form login and keeps the stored password
    // as it was.
    EXPECT_TRUE(page->LeavePage(1));
    EXPECT_EQ(store.GetString(L"AuthWebFormLogin"), L"http://127.0.0.2/start.html");
    EXPECT_EQ(store.GetString(L"AuthBasicPassword"), L"s3cret");
}
