/*
 * Connects theProjectSettings to the platform secret service, so the basic-auth password is stored
 * and looked up there with text converted between wide strings and UTF-8. AskMissingPassword
 * prompts for the password when basic HTTP login is on, a login is set and the setting holds no
 * password.
 */
#include "app/ProjectSecrets.h"

#include "foundation/CStringTable.h"
#include "foundation/FormatStringText.h"
#include "foundation/GlobalSettings.h"
#include "platform/SecretService.h"
#include "platform/TextCodec.h"

#include <wx/textdlg.h>

#include <memory>

namespace {

constexpr wchar_t kPasswordKey[] = L"AuthBasicPassword";

} // namespace

void KeepProjectSecretsInDesktopStore()
{
    auto keeper = std::make_shared<SettingsSecretKeeper>();
    keeper->keys = {kPasswordKey};
    keeper->store = [](const std::string& id, const std::wstring& value) {
        return StoreSecret(id, "Zelk 3 project site password", ToUtf8(value));
    };
    keeper->find = [](const std::string& id) -> std::optional<std::wstring> {
        const std::optional<std::string> secret = LookupSecret(id);
        // When the service has nothing for id, find answers nullopt and no value is given to the
        // setting.
        if (!secret)
            return std::nullopt;
        return FromUtf8(*secret);
    };
    theProjectSettings.SetSecretKeeper(std::move(keeper));
}

bool AskMissingPassword(wxWindow* parent)
{
    const std::wstring login = theProjectSettings.GetString(L"AuthBasicLogin");
    // When any of the three conditions says there is nothing to ask, the answer is true, so the
    // run may go on.
    if (!theProjectSettings.GetBool(L"AuthBasicHTTP") || login.empty() ||
        !theProjectSettings.GetString(kPasswordKey).empty())
        return true;
    wxPasswordEntryDialog dialog(parent, FormatStringText(LoadStringText(700), {login}),
                                 "Zelk 3");
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The typed password goes through SetString like any other value.
    theProjectSettings.SetString(kPasswordKey, dialog.GetValue().ToStdWstring());
    return true;
}
