/*
 * Tests how language packs are found and checked: which packs in a folder are listed with their
 * names, which version attribute fits this build, and that a pack is read only from inside its own
 * folder. kPacks is the fixture folder, where one pack fits. The version cases show the parts
 * compared as numbers. So a leading zero still fits, a fourth part does not matter, and a missing
 * or non-numeric part fails.
 */
#include "app/CZelk3App.h"
#include "app/LanguagePacks.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPath.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

const std::wstring kPacks = FromUtf8(TestPath(ZELK_TEST_FIXTURES "/app/lang/"));

} // namespace

// Offered are the packs of this build that name their language.
TEST(LanguagePacks, ListsThePacksThatFitThisBuild)
{
    const std::vector<LANGUAGE_PACK> packs = ListLanguagePacks(kPacks);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].name, L"Deutsch");
    EXPECT_EQ(packs[0].path, kPacks + L"deu.xml");
    EXPECT_TRUE(ListLanguagePacks(kPacks + L"missing/").empty());
}

// A pack fits when its major, minor and build numbers are the program's.
TEST(LanguagePacks, AFittingPackHasThisBuildsVersion)
{
    TempDir dir;
    const struct
    {
        const char* version;
        bool fits;
    } cases[] = {{"3.1.7234", true},  {"3.1.7234.2170", true}, {"3.1.7233", false},
                 {"3.2.7234", false}, {"4.1.7234", false},     {"3.1", false},
                 {"", false},         {"3.1.x", false},        {"3.1.07234", true}};
    for (const auto& c : cases) {
        const std::wstring path = dir.Path(L"pack.xml");
        ASSERT_TRUE(WriteFileAtomically(
            path, std::string("<ZelkStrings version=\"") + c.version + "\"/>"));
        EXPECT_EQ(CZelk3App::IsLanguageDllCompatible(path), c.fits) << c.version;
    }
    // An empty path names no file, so it cannot fit.
    EXPECT_FALSE(CZelk3App::IsLanguageDllCompatible(L""));
}

// A pack is read only from the language folder: not through "..", not
// through a link that leads out of it.
TEST(LanguagePacks, PacksOutsideTheFolderAreNotRead)
{
    TempDir dir;
    const std::wstring folder = dir.Path(L"lang/");
    fs::create_directories(dir.PathUtf8("lang"));
    fs::copy_file(ToUtf8(kPacks + L"deu.xml"), dir.PathUtf8("outside.xml"));
    fs::copy_file(ToUtf8(kPacks + L"deu.xml"), dir.PathUtf8("lang/deu.xml"));
    // The link's own path lies in the folder but it leads to outside.xml, so only a check of where
    // it resolves can refuse it.
    fs::create_symlink(dir.PathUtf8("outside.xml"), dir.PathUtf8("lang/link.xml"));

    CStringTable pack;
    EXPECT_TRUE(ReadLanguagePack(folder, folder + L"deu.xml", pack));
    EXPECT_EQ(pack.FindString(433), L"Deutsch");
    for (const std::wstring& path : {folder + L"../outside.xml", dir.Path(L"outside.xml"),
                                     folder + L"link.xml", folder + L"none.xml"})
        EXPECT_FALSE(ReadLanguagePack(folder, path, pack)) << ToUtf8(path);
    // The link is not listed either, so deu.xml is the only pack counted.
    EXPECT_EQ(ListLanguagePacks(folder).size(), 1u);
}
