#include "app/LanguagePacks.h"
#include "foundation/TextCodec.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

const std::wstring kPacks = FromUtf8(ZELK_TEST_FIXTURES "/app/lang/");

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

TEST(LanguagePacks, AFittingPackHasThisBuildsVersion)
{
    const struct
    {
        const char* version;
        bool fits;
    } cases[] = {{"3.1.7234", true},  {"3.1.7234.2170", true}, {"3.1.7233", false},
                 {"3.2.7234", false}, {"4.1.7234", false},     {"3.1", false},
                 {"", false},         {"3.1.x", false},        {"3.1.07234", true}};
    for (const auto& c : cases) {
        CStringTable pack;
        ASSERT_TRUE(pack.LoadXml(std::string("<ZelkStrings version=\"") + c.version + "\"/>"));
        EXPECT_EQ(IsLanguagePackCompatible(pack), c.fits) << c.version;
    }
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
    fs::create_symlink(dir.PathUtf8("outside.xml"), dir.PathUtf8("lang/link.xml"));

    CStringTable pack;
    EXPECT_TRUE(ReadLanguagePack(folder, folder + L"deu.xml", pack));
    EXPECT_EQ(pack.FindString(433), L"Deutsch");
    for (const std::wstring& path : {folder + L"../outside.xml", dir.Path(L"outside.xml"),
                                     folder + L"link.xml", folder + L"none.xml"})
        EXPECT_FALSE(ReadLanguagePack(folder, path, pack)) << ToUtf8(path);
    EXPECT_EQ(ListLanguagePacks(folder).size(), 1u);
}
