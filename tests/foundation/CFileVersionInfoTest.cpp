/*
 * Tests CFileVersionInfo, which fills a fixed version record either from the running program,
 * where the build supplies the numbers, or from the version attribute of a language-pack XML file.
 * Each Create replaces any earlier record. A failed Create leaves a value-initialized record, and
 * IsValid then reports false.
 */
#include "foundation/CFileVersionInfo.h"
#include "foundation/TextFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Writes a minimal pack whose root element carries the given version text and returns its path.
// Each case may rewrite the same file name.
std::wstring WritePack(const TempDir& dir, const std::wstring& name, const std::string& version)
{
    const std::wstring path = dir.Path(name);
    EXPECT_TRUE(WriteFileAtomically(path, "<ZelkStrings version=\"" + version +
                                              "\"><String id=\"433\">X</String></ZelkStrings>"));
    return path;
}

} // namespace

// The running program's record comes from the build: 3.1.7234 build 2170.
TEST(CFileVersionInfo, TheProgramsRecordIsTheBuilds)
{
    CFileVersionInfo info;
    ASSERT_TRUE(info.Create(L"/proc/self/exe"));
    const VS_FIXEDFILEINFO& fixed = info.GetFixedInfo();
    EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
    // Major and minor share one 32-bit word, so 3.1 packs as 0x00030001, and 7234 build 2170 packs
    // as (7234 << 16) | 2170.
    EXPECT_EQ(fixed.dwFileVersionMS, (3u << 16) | 1u);
    EXPECT_EQ(fixed.dwFileVersionLS, (7234u << 16) | 2170u);
    EXPECT_EQ(fixed, CFileVersionInfo::ProgramRecord());
    EXPECT_EQ(info.GetFileVersionBuild(), 7234);
}

// A language pack gives its version; any other file none, and the object is
// then empty.
TEST(CFileVersionInfo, PacksHaveAVersionOtherFilesNone)
{
    TempDir dir;
    // A version needs three or four dot-separated numbers, each fitting in 16 bits. A leading zero
    // is accepted and 70000 overflows. A missing fourth number leaves the low half of
    // dwFileVersionLS at zero.
    const struct
    {
        const char* version;
        bool valid;
        std::uint32_t ms;
        std::uint32_t ls;
    } cases[] = {
        {"3.1.7234", true, 0x00030001, 7234u << 16},
        {"3.1.7234.2170", true, 0x00030001, (7234u << 16) | 2170u},
        {"3.1.07234", true, 0x00030001, 7234u << 16},
        {"3.1", false, 0, 0},
        {"", false, 0, 0},
        {"3.1.x", false, 0, 0},
        {"3.1.70000", false, 0, 0},
        {"1.2.3.4.5", false, 0, 0},
    };
    for (const auto& c : cases) {
        CFileVersionInfo info;
        EXPECT_EQ(info.Create(WritePack(dir, L"pack.xml", c.version)), c.valid) << c.version;
        EXPECT_EQ(info.GetFixedInfo().dwFileVersionMS, c.ms) << c.version;
        EXPECT_EQ(info.GetFixedInfo().dwFileVersionLS, c.ls) << c.version;
    }
    ASSERT_TRUE(WriteFileAtomically(dir.Path(L"other.txt"), "no version here"));
    // A file without a version, a missing file, an empty path and a folder all fail and leave the
    // record empty.
    for (const std::wstring& path :
         {dir.Path(L"other.txt"), dir.Path(L"missing.xml"), std::wstring(), dir.Path()}) {
        CFileVersionInfo info;
        EXPECT_FALSE(info.Create(path));
        EXPECT_EQ(info.GetFixedInfo(), VS_FIXEDFILEINFO{});
    }
}

// Two creates in a row keep only the second file's record; a failed one
// leaves nothing of the first.
TEST(CFileVersionInfo, ASecondCreateReplacesTheFirst)
{
    TempDir dir;
    CFileVersionInfo info;
    ASSERT_TRUE(info.Create(WritePack(dir, L"a.xml", "3.1.7234")));
    ASSERT_TRUE(info.Create(WritePack(dir, L"b.xml", "4.2.100.7")));
    EXPECT_EQ(info.GetFileVersionMajor(), 4);
    EXPECT_EQ(info.GetFileVersionMinor(), 2);
    EXPECT_EQ(info.GetFileVersionBuild(), 100);
    EXPECT_FALSE(info.Create(dir.Path(L"none.xml")));
    EXPECT_FALSE(info.IsValid());
    EXPECT_EQ(info.GetFixedInfo(), VS_FIXEDFILEINFO{});
}
