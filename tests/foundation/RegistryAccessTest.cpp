/*
 * Tests the registry helper functions against an XML-backed hive in a temporary folder. The
 * fixture fills one key with a number, two texts, an expandable text, an empty text and a binary
 * value. Each test calls the helpers through a RegRoot that pairs the hive with a base key path.
 * They cover how reads fall back to defaults, refused writes, joined and case-blind paths, deep
 * copy and delete, and per-user values reaching the user's own file.
 */
#include "foundation/RegistryAccess.h"
#include "foundation/RegistryHive.h"
#include "foundation/TextCodec.h"
#include "platform/Types.h"
#include "tests/support/ScopedUserRegistry.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class RegistryAccess : public ::testing::Test
{
protected:
    RegistryAccess() : hive(dir.Path(L"registry.xml")), root{&hive, L"Software\\Varnholt"}
    {
        const std::wstring key = L"Software\\Varnholt\\Zelk 3";
        hive.WriteValue(key, L"D", RegistryValue::Dword(7));
        hive.WriteValue(key, L"S", RegistryValue::Text(L"abc"));
        hive.WriteValue(key, L"E", RegistryValue::Text(L"%HOME%", RegistryValueType::ExpandString));
        hive.WriteValue(key, L"Empty", RegistryValue::Text(L""));
        hive.WriteValue(key, L"B", RegistryValue::Binary(std::string("\x07\0\0\0", 4)));
    }

    // Declared before hive and root, and members are built in declaration order, so the folder
    // exists before the hive takes its file path, and the hive exists before root points to it.
    TempDir dir;
    RegistryHive hive;
    // Subkey arguments in the tests are relative to this root's base path.
    RegRoot root;
};

// Builds Ostrel\Zelk 3 with a value on each of three levels.
void MakeThreeLevels(const RegRoot& root)
{
    // Writes straight into nested subkeys; the later reads show that missing parent keys are
    // created on the way.
    ASSERT_TRUE(RegWriteDword(root, L"Ostrel\\Zelk 3", L"FirstRun", 1));
    ASSERT_TRUE(RegWriteString(root, L"Ostrel\\Zelk 3\\WindowSettings", L"Style", L"blue"));
    ASSERT_TRUE(RegWriteDword(root, L"Ostrel\\Zelk 3\\WindowSettings\\Panes", L"Count", 3));
}

} // namespace

TEST_F(RegistryAccess, ReadDwordGivesTheValueOrTheDefault)
{
    // Rows show that names match without regard to case and a trailing backslash is accepted, but
    // a leading one is not; text and binary values never read as numbers.
    struct Case
    {
        const wchar_t* subKey;
        const wchar_t* name;
        bool ok;
        std::uint32_t value;
    } cases[] = {
        {L"Zelk 3", L"D", true, 7},      {L"ZELK 3", L"d", true, 7},
        {L"Zelk 3\\", L"D", true, 7},    {L"Zelk 3", L"S", false, 5},
        {L"Zelk 3", L"B", false, 5},     {L"Zelk 3", L"None", false, 5},
        {L"Nowhere", L"D", false, 5},    {L"\\Zelk 3", L"D", false, 5},
        {L"Zelk 3", nullptr, false, 99},
    };
    for (const Case& c : cases) {
        // Starts at 99 so each row shows whether the call wrote: failing rows take the default 5,
        // except the null name, which leaves 99.
        std::uint32_t value = 99;
        EXPECT_EQ(RegReadDword(root, c.subKey, c.name, value, 5), c.ok)
            << c.subKey << "|" << (c.name ? c.name : L"null");
        EXPECT_EQ(value, c.value) << c.subKey << "|" << (c.name ? c.name : L"null");
    }
}

TEST_F(RegistryAccess, ReadStringGivesNonEmptyTextOrTheDefault)
{
    struct Case
    {
        const wchar_t* subKey;
        const wchar_t* name;
        const wchar_t* defaultText;
        bool ok;
        const wchar_t* text;
    } cases[] = {
        {L"Zelk 3", L"S", L"def", true, L"abc"},
        {L"Zelk 3", L"E", nullptr, true, L"%HOME%"}, // not expanded
        {L"Zelk 3", L"Empty", L"def", false, L"def"},
        {L"Zelk 3", L"Empty", nullptr, false, L"old"},
        {L"Zelk 3", L"D", L"def", false, L"def"},
        {L"Zelk 3", L"B", L"", false, L""},
        {L"Nowhere", L"S", nullptr, false, L"old"},
        {L"Zelk 3", nullptr, L"def", false, L"old"},
    };
    for (const Case& c : cases) {
        // Starts as "old", so rows tell three outcomes apart: the text read, the default copied in
        // when non-null, or no change when the default or the name is null.
        std::wstring text = L"old";
        EXPECT_EQ(RegReadString(root, c.subKey, c.name, text, c.defaultText), c.ok)
            << c.subKey << "|" << (c.name ? c.name : L"null");
        EXPECT_EQ(text, c.text) << c.subKey << "|" << (c.name ? c.name : L"null");
    }
    std::wstring text = L"own";
    // The default points into text itself, so the call assigns text from its own buffer; the value
    // must stay "own".
    EXPECT_FALSE(RegReadString(root, L"Zelk 3", L"None", text, text.c_str()));
    EXPECT_EQ(text, L"own");
}

TEST_F(RegistryAccess, RefusedWritesMakeNoKey)
{
    EXPECT_FALSE(RegWriteString(root, L"New", L"x", nullptr));
    EXPECT_FALSE(RegWriteString(root, L"New", nullptr, L"x"));
    EXPECT_FALSE(RegWriteDword(root, L"New", nullptr, 1));
    // A default RegRoot has no hive to write to.
    EXPECT_FALSE(RegWriteDword(RegRoot{}, L"New", L"x", 1));
    // The doubled backslash leaves an empty key name between them.
    EXPECT_FALSE(RegWriteDword(root, L"New\\\\Bad", L"x", 1));
    // Shows none of the refused writes left the key behind.
    EXPECT_FALSE(RegSubKeyExists(root, L"New", nullptr));

    // An empty value name addresses the key's own value, whereas a null name is refused.
    EXPECT_TRUE(RegWriteString(root, L"New", L"", L"the key's own value"));
    std::wstring text;
    EXPECT_TRUE(RegReadString(root, L"New", L"", text));
    EXPECT_EQ(text, L"the key's own value");
}

TEST_F(RegistryAccess, SubKeyExistsJoinsParentAndChild)
{
    struct Case
    {
        const wchar_t* parent;
        const wchar_t* child;
        bool exists;
    } cases[] = {
        {L"Software\\Varnholt", L"Zelk 3", true},
        {L"Software\\Varnholt\\", L"Zelk 3", true},
        {L"software\\varnholt", L"zelk 3", true},
        {L"Software", L"Varnholt\\Zelk 3", true},
        {L"Software\\Varnholt", L"Zelk 4", false},
        {L"", L"Software", false},
        {nullptr, L"Software", false},
    };
    // An empty base path makes parents absolute in the hive; an empty or null parent gives false
    // even for a top-level child.
    const RegRoot hiveRoot{&hive, L""};
    for (const Case& c : cases)
        EXPECT_EQ(RegSubKeyExists(hiveRoot, c.parent, c.child), c.exists)
            << (c.parent ? c.parent : L"null") << "|" << c.child;
}

TEST_F(RegistryAccess, CopyTakesEveryLevelAndTheDeleteRemovesIt)
{
    MakeThreeLevels(root);
    ASSERT_TRUE(RegWriteString(root, L"Zelk 3", L"S", L"kept unless copied over"));
    // Merges into an existing target: the three source levels are added, while target values the
    // source lacks, such as D and S, stay.
    ASSERT_TRUE(RegCopyKeyTree(root, L"Ostrel\\Zelk 3", root, L"Zelk 3"));

    std::uint32_t number = 0;
    std::wstring text;
    EXPECT_TRUE(RegReadDword(root, L"Zelk 3", L"FirstRun", number, 0));
    EXPECT_EQ(number, 1u);
    EXPECT_TRUE(RegReadString(root, L"Zelk 3\\WindowSettings", L"Style", text));
    EXPECT_EQ(text, L"blue");
    EXPECT_TRUE(RegReadDword(root, L"Zelk 3\\WindowSettings\\Panes", L"Count", number, 0));
    EXPECT_EQ(number, 3u);
    EXPECT_TRUE(RegReadDword(root, L"Zelk 3", L"D", number, 0)); // the target's own values stay
    EXPECT_EQ(number, 7u);
    EXPECT_EQ(hive.ReadValue(L"Software\\Varnholt\\Zelk 3", L"B"),
              RegistryValue::Binary(std::string("\x07\0\0\0", 4)));

    // Removes the whole subtree; a second delete, or a missing subkey, reports
    // ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(RegDeleteKeyTree(root, L"Ostrel"), ERROR_SUCCESS);
    EXPECT_FALSE(RegSubKeyExists(root, L"Ostrel", L"Zelk 3"));
    EXPECT_FALSE(hive.KeyExists(L"Software\\Varnholt\\Ostrel"));
    EXPECT_TRUE(hive.KeyExists(L"Software\\Varnholt\\Zelk 3\\WindowSettings\\Panes"));
    EXPECT_EQ(RegDeleteKeyTree(root, L"Ostrel"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyTree(root, L"Zelk 3\\Nowhere"), ERROR_FILE_NOT_FOUND);

    // A fresh hive on the same file shows the copy and delete reached disk.
    RegistryHive reread(dir.Path(L"registry.xml"));
    EXPECT_TRUE(reread.KeyExists(L"Software\\Varnholt\\Zelk 3\\WindowSettings\\Panes"));
    EXPECT_FALSE(reread.KeyExists(L"Software\\Varnholt\\Ostrel"));
}

TEST_F(RegistryAccess, CopyOfAMissingKeyMakesNothing)
{
    // A missing source returns false before any target key is made.
    EXPECT_FALSE(RegCopyKeyTree(root, L"Ostrel", root, L"Copy"));
    EXPECT_FALSE(hive.KeyExists(L"Software\\Varnholt\\Copy"));
}

TEST_F(RegistryAccess, CopyIntoItsOwnSubKeyEnds)
{
    // The source is read as it stood before each copy. The first copy adds Copy, and the second
    // copies that Copy once more into Copy\Copy and stops.
    ASSERT_TRUE(RegCopyKeyTree(root, L"Zelk 3", root, L"Zelk 3\\Copy"));
    ASSERT_TRUE(RegCopyKeyTree(root, L"Zelk 3", root, L"Zelk 3\\Copy"));
    EXPECT_TRUE(hive.KeyExists(L"Software\\Varnholt\\Zelk 3\\Copy\\Copy"));
    EXPECT_FALSE(hive.KeyExists(L"Software\\Varnholt\\Zelk 3\\Copy\\Copy\\Copy"));
}

TEST(RegistryAccessUser, UserValuesGoToTheUsersFile)
{
    // Provides the file the user helpers write to; FilePath() reopens it below.
    ScopedUserRegistry registry;
    const wchar_t* key = L"Software\\Varnholt\\Zelk 3";
    ASSERT_TRUE(RegWriteUserDword(key, L"ResetSettings", 7234));
    ASSERT_TRUE(RegWriteUserString(key, L"NewsUrl", L"http://127.0.0.1/news"));
    std::uint32_t number = 0;
    std::wstring text;
    EXPECT_TRUE(RegReadUserDword(key, L"ResetSettings", number, 0));
    EXPECT_EQ(number, 7234u);
    // NewsUrl holds text, so the read fails and number takes the default 15.
    EXPECT_FALSE(RegReadUserDword(key, L"NewsUrl", number, 15)); // a text is no number
    EXPECT_EQ(number, 15u);
    EXPECT_TRUE(RegReadUserString(key, L"NewsUrl", text, L""));
    EXPECT_EQ(text, L"http://127.0.0.1/news");

    RegistryHive reread(registry.FilePath());
    EXPECT_EQ(reread.ReadValue(key, L"ResetSettings"), RegistryValue::Dword(7234));
}
