/*
 * Checks that CZelkResources::Load reports ZelkResources.xml as loaded, corrupt or missing, which
 * themes it finds, and where FindFolder looks for resources relative to a program folder. Scratch
 * folders come from TempDir.
 */
#include "app/CZelkResources.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPath.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(CZelkResources, TheShippedResourcesCarryTheFiveExtraThemes)
{
    CZelkResources resources;
    ASSERT_EQ(resources.Load(FromUtf8(TestPath(ZELK_SOURCE_DIR "/resources"))),
              CZelkResources::Status::Loaded);
    // Folder() returns the loaded path with a trailing slash added.
    EXPECT_EQ(resources.Folder(), FromUtf8(TestPath(ZELK_SOURCE_DIR "/resources/")));
    // Themes 611 to 615 must all be present, while theme 610 must not come from the file.
    for (int id = 611; id <= 615; ++id)
        EXPECT_TRUE(resources.FindTheme(id)) << id;
    EXPECT_FALSE(resources.FindTheme(610)) << "blue is the program's own";
    EXPECT_EQ(resources.FindTheme(611)->file, L"OFFICE2007BLACK.INI");
}

TEST(CZelkResources, AResourceFileThatCannotBeUsedIsCorrupt)
{
    // An empty root loads, and so does a theme whose colours are #RRGGBB. A colour name, a wrong
    // root, an unclosed root or an empty file is corrupt.
    const struct
    {
        const char* content;
        CZelkResources::Status status;
    } cases[] = {
        {"<ZelkResources/>", CZelkResources::Status::Loaded},
        {"<ZelkResources><Theme id=\"611\" primary=\"#010203\" secondary=\"#FFFFFF\" "
         "tertiary=\"#000000\"/></ZelkResources>",
         CZelkResources::Status::Loaded},
        {"<ZelkResources><Theme id=\"611\" primary=\"red\" secondary=\"#FFFFFF\" "
         "tertiary=\"#000000\"/></ZelkResources>",
         CZelkResources::Status::Corrupt},
        {"<Resources/>", CZelkResources::Status::Corrupt},
        {"<ZelkResources>", CZelkResources::Status::Corrupt},
        {"", CZelkResources::Status::Corrupt},
    };
    for (const auto& c : cases) {
        TempDir dir;
        ASSERT_TRUE(WriteFileAtomically(dir.Path(L"ZelkResources.xml"), c.content));
        CZelkResources resources;
        EXPECT_EQ(resources.Load(dir.Path()), c.status) << c.content;
    }
    TempDir empty;
    // A folder without the file gives Missing, not Corrupt.
    EXPECT_EQ(CZelkResources().Load(empty.Path()), CZelkResources::Status::Missing);
}

// Found from wherever the program is: a build folder anywhere (resources
// beside the program), an installation (bin/ and share/zelk3/).
TEST(CZelkResources, TheProgramFindsItsResourcesOutsideTheSourceTree)
{
    TempDir dir;
    for (const wchar_t* file :
         {L"build/resources/ZelkResources.xml", L"prefix/share/zelk3/ZelkResources.xml"}) {
        std::filesystem::create_directories(std::filesystem::path(dir.Path(file)).parent_path());
        ASSERT_TRUE(WriteFileAtomically(dir.Path(file), "<ZelkResources/>"));
    }
    std::filesystem::create_directories(dir.PathUtf8("prefix/bin"));
    // From a build folder, the resources subfolder beside the program is found.
    EXPECT_EQ(CZelkResources::FindFolder(dir.Path(L"build/")), dir.Path(L"build/resources/"));
    // From an installation's bin/ folder, the path goes through ../share/zelk3/ and is returned
    // without normalising the "..".
    EXPECT_EQ(CZelkResources::FindFolder(dir.Path(L"prefix/bin/")),
              dir.Path(L"prefix/bin/../share/zelk3/"));
    // A folder that has neither layout gives an empty string.
    EXPECT_EQ(CZelkResources::FindFolder(dir.Path(L"prefix/")), L"");
    // The build of this program put them beside it.
    const std::wstring program = FromUtf8(TestPath(ZELK_PROGRAM_DIR "/"));
    EXPECT_EQ(CZelkResources::FindFolder(program), program + L"resources/");
}
