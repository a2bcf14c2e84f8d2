/*
 * Checks that MakeMainWindowTitle builds the title from status flags, project path and application
 * name, one table row per case.
 */
#include "app/MainWindowTitle.h"
#include "engine/CZelkStatus.h"

#include <gtest/gtest.h>

// The no-project flag gives the bare name; otherwise no file reads "Untitled", changes add "*",
// and only the last extension goes, keeping "customers.2024" and ".hidden".
TEST(MainWindowTitle, NamesTheProjectAndItsUnsavedChanges)
{
    constexpr auto none = CZelkStatus::PJS_NO_PROJECT;
    constexpr auto modified = CZelkStatus::PJS_MODIFIED;
    const struct
    {
        std::uint32_t flags;
        const wchar_t* file;
        const wchar_t* title;
    } cases[] = {
        {none, L"", L"Zelk 3"},
        {none | modified, L"/data/a.zelkz", L"Zelk 3"},
        {0, L"", L"Untitled - Zelk 3"},
        {modified, L"", L"Untitled* - Zelk 3"},
        {modified | CZelkStatus::PJS_DATA_ADDED, L"/data/customers.2024.zelkz",
         L"customers.2024* - Zelk 3"},
        {0, L"/data/.hidden", L".hidden - Zelk 3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeMainWindowTitle(c.flags, c.file, L"Zelk 3"), c.title) << c.file;
}
