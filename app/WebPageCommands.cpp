/*
 * Maps each web-page command to a scrambled setting with a string-table fallback, giving the
 * address to open. An unknown command gets an empty address, which OpenWebPageCommand treats as
 * nothing to open.
 */
#include "app/WebPageCommands.h"

#include "app/CommandIds.h"
#include "app/OpenWebPage.h"
#include "foundation/CStringTable.h"
#include "foundation/GlobalSettings.h"

namespace {

struct WEB_PAGE
{
    int command;
    const wchar_t* setting;
    std::uint32_t fallbackString;
};

constexpr WEB_PAGE kWebPages[] = {
    {ID_HOME_PAGE, L"PLZeSrvr", 435},
    {ID_ONLINE_SUPPORT, L"PLSupportSrvr", 538},
    {ID_COMPANY_SITE, L"PLHomeSrvr", 436},
};

} // namespace

std::wstring WebPageAddress(int commandId)
{
    for (const WEB_PAGE& page : kWebPages) {
        if (page.command != commandId)
            continue;
        std::wstring address = theAppSettings.GetScrambledString(page.setting);
        // An empty setting falls back to the string table; a non-empty one is used as stored.
        return address.empty() ? LoadStringText(page.fallbackString) : address;
    }
    return {};
}

bool OpenWebPageCommand(int commandId)
{
    const std::wstring address = WebPageAddress(commandId);
    return !address.empty() && OpenWebPage(address);
}
