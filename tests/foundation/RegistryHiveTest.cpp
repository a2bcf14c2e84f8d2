/*
 * Tests the XML-backed registry hive directly. Values written by one hive object are read back by
 * another on the same file, and names match without regard to case. Bad or over-deep paths are
 * refused, a damaged file is moved aside with its readable part kept, and a failed save leaves no
 * change. The user file path follows XDG_CONFIG_HOME. Fixture and Mode read test files and
 * permission bits for these checks.
 */
#include "foundation/RegistryHive.h"
#include "foundation/RegistryXml.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "platform/Types.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPath.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const std::wstring kKey = L"Software\\Varnholt\\Zelk 3";

// A failed read fails the test and returns empty bytes.
std::string Fixture(const char* name)
{
    std::string bytes;
    EXPECT_TRUE(
        ReadFileBytes(FromUtf8(std::string(TestPath(ZELK_TEST_FIXTURES "/registry/")) + name), bytes));
    return bytes;
}

unsigned Mode(const std::wstring& path)
{
    struct stat st
    {
    };
    // Gives 0 when stat fails, so a missing path never matches an expected mode.
    return ::stat(ToUtf8(path).c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

RegistryValue Text(std::wstring text)
{
    return RegistryValue::Text(std::move(text));
}

} // namespace

TEST(RegistryHive, ValuesSurviveARestartInAPrivateFile)
{
    TempDir dir;
    const std::wstring file = dir.Path(L"config/Zelk3/registry.xml");
    // Texts and names that XML would mangle unless written with care.
    const std::wstring odd = L" a\r\nb\tc\x01 <&>\"' \u00e9\U0001F600 ";
    // Every value type plus an empty text; the key path ends in the odd text too, so key names
    // must survive the round trip as well.
    const RegistryValue values[] = {
        Text(odd),
        RegistryValue::Text(L"%HOME%\\x", RegistryValueType::ExpandString),
        RegistryValue::Dword(0xFFFFFFFFu),
        RegistryValue::Binary(std::string("\0\xff\x10", 3)),
        Text(L""),
    };
    {
        // Scoped so this hive is destroyed before the file is checked and reopened.
        RegistryHive hive(file);
        for (std::size_t i = 0; i < std::size(values); ++i)
            ASSERT_TRUE(hive.WriteValue(kKey + L"\\" + odd, L"v" + std::to_wstring(i), values[i]));
    }
    // 0600 and 0700 give access to the owner only; the hive created both nested folders itself.
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_EQ(Mode(dir.Path(L"config/Zelk3")), 0700u);
    RegistryHive again(file);
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(again.ReadValue(kKey + L"\\" + odd, L"v" + std::to_wstring(i)), values[i]) << i;
}

TEST(RegistryHive, NamesIgnoreCaseAndKeepTheirFirstSpelling)
{
    TempDir dir;
    RegistryHive hive(dir.Path(L"registry.xml"));
    ASSERT_TRUE(hive.WriteValue(L"Software\\Zelk", L"NewsUrl", Text(L"a")));
    // Other case and a trailing backslash reach the same key and value, replacing "a" with "b";
    // the CopyKey checks show the first spelling is kept.
    ASSERT_TRUE(hive.WriteValue(L"SOFTWARE\\zelk\\", L"NEWSURL", Text(L"b")));
    EXPECT_EQ(hive.ReadValue(L"software\\ZELK", L"newsurl"), Text(L"b"));
    const std::optional<RegistryKey> tree = hive.CopyKey(L"");
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->SubKeys().size(), 1u);
    EXPECT_EQ(tree->SubKeys()[0].Name(), L"Software");
    EXPECT_EQ(tree->SubKeys()[0].SubKeys()[0].Values()[0].first, L"NewsUrl");
}

TEST(RegistryHive, BadPathsAreRefused)
{
    TempDir dir;
    RegistryHive hive(dir.Path(L"registry.xml"));
    for (const wchar_t* path : {L"\\Software", L"Software\\\\Zelk", L"Software\\\\"}) {
        EXPECT_FALSE(hive.WriteValue(path, L"x", Text(L"x"))) << path;
        EXPECT_EQ(hive.DeleteKey(path), ERROR_BAD_PATHNAME) << path;
    }
    std::wstring deep;
    // Builds kMaxDepth + 1 levels, one past the limit.
    for (std::size_t i = 0; i <= RegistryKey::kMaxDepth; ++i)
        deep += L"k\\";
    EXPECT_FALSE(hive.CreateKey(deep));
    // A copy that would nest too deep is refused, so the file stays readable.
    const std::wstring half = deep.substr(0, deep.size() / 2 + 2);
    ASSERT_TRUE(hive.CreateKey(half));
    const std::optional<RegistryKey> tree = hive.CopyKey(L"");
    EXPECT_FALSE(hive.MergeKey(half, *tree));
    EXPECT_TRUE(hive.MergeKey(L"copy", *tree));
    // The root itself cannot be deleted.
    EXPECT_EQ(hive.DeleteKey(L""), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(hive.KeyExists(L"Software"));
    EXPECT_TRUE(RegistryHive(dir.Path(L"registry.xml")).KeyExists(L"copy\\k"));
}

// A file cut short is moved aside before anything is written (an older copy
// replaced) and what it held before the cut is kept.
TEST(RegistryHive, DamagedFileIsMovedAsideKeepingWhatCouldBeRead)
{
    TempDir dir;
    const std::wstring file = dir.Path(L"registry.xml");
    const std::wstring aside = dir.Path(L"registry.xml.damaged");
    const std::string corrupt = Fixture("truncated.xml");
    // An existing aside file with other bytes must be replaced by the damaged one.
    ASSERT_TRUE(WriteFileAtomically(aside, "an older copy"));
    ASSERT_TRUE(WriteFileAtomically(file, corrupt));
    RegistryHive hive(file);
    EXPECT_EQ(hive.SetAsidePath(), aside);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(aside, bytes));
    EXPECT_EQ(bytes, corrupt);
    // The damaged file is gone from its place until the next write saves a new one.
    EXPECT_FALSE(ReadFileBytes(file, bytes));
    EXPECT_EQ(hive.ReadValue(L"Software\\Varnholt", L"FirstRun"), RegistryValue::Dword(1));
    EXPECT_EQ(hive.CopyKey(L"Software\\Varnholt")->Values().size(), 1u) << "the cut value";

    ASSERT_TRUE(hive.WriteValue(L"Software", L"x", Text(L"y")));
    RegistryHive next(file);
    // The next open finds a readable file, so nothing is set aside and the earlier aside copy
    // stays as it was.
    EXPECT_EQ(next.SetAsidePath(), L"");
    EXPECT_EQ(next.ReadValue(L"Software", L"x"), Text(L"y"));
    EXPECT_EQ(next.ReadValue(L"Software\\Varnholt", L"FirstRun"), RegistryValue::Dword(1));
    ASSERT_TRUE(ReadFileBytes(aside, bytes));
    EXPECT_EQ(bytes, corrupt);
}

TEST(RegistryHive, ChangeThatCannotBeSavedIsNotKept)
{
    TempDir dir;
    ASSERT_TRUE(WriteFileAtomically(dir.Path(L"file"), "x"));
    // Saving cannot create the folder because a file of that name is in the way, so the write
    // fails and the key is not kept in memory either.
    RegistryHive hive(dir.Path(L"file/registry.xml")); // its folder is a file
    EXPECT_FALSE(hive.WriteValue(L"Software", L"x", Text(L"y")));
    EXPECT_FALSE(hive.KeyExists(L"Software"));

    // An empty file path leaves nowhere to save, so creating a key fails the same way.
    RegistryHive nowhere(L"");
    EXPECT_FALSE(nowhere.CreateKey(L"Software"));
    EXPECT_FALSE(nowhere.KeyExists(L"Software"));
}

TEST(RegistryHive, HandWrittenFileKeepsWhatIsUsable)
{
    RegistryKey root;
    // Only the five listed values survive parsing, in this order.
    ASSERT_TRUE(ParseRegistryXml(Fixture("mixed.xml"), root));
    const RegistryKey* key = root.Find(kKey);
    ASSERT_TRUE(key);
    std::vector<std::wstring> names;
    for (const auto& [name, value] : key->Values())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"FirstRun", L"UpdateTimeout", L"NewsUrl", L"Path",
                                                L"Placement"}));
    EXPECT_EQ(*key->FindValue(L"NewsUrl"), Text(L"http://127.0.0.1/news?a=1&b=2"));
    EXPECT_EQ(key->FindValue(L"Placement")->bytes, std::string("\x00\xff\x10", 3));
    EXPECT_EQ(root.Find(L"Software\\Varnholt")->SubKeys().size(), 1u);
    EXPECT_TRUE(root.Find(L"Software\\Varnholt")->Values().empty());
}

TEST(RegistryHive, NestingBeyondTheLimitIsCorrupt)
{
    std::string open, close;
    // kMaxDepth nested keys parse; one more level around them makes the parse fail.
    for (std::size_t i = 0; i < RegistryKey::kMaxDepth; ++i) {
        open += "<key name=\"k\">";
        close += "</key>";
    }
    RegistryKey root;
    EXPECT_TRUE(ParseRegistryXml("<registry>" + open + close + "</registry>", root));
    EXPECT_FALSE(
        ParseRegistryXml("<registry><key name=\"k\">" + open + close + "</key></registry>", root));
    EXPECT_FALSE(ParseRegistryXml("<other/>", root));
    // After a failed parse, root holds no subkeys.
    EXPECT_TRUE(root.SubKeys().empty());
}

TEST(RegistryHive, CurrentUserFileFollowsXdgConfigHome)
{
    struct Case
    {
        const char* config;
        const char* home;
        const wchar_t* expected;
    } cases[] = {
        {"/cfg", "/home/u", L"/cfg/Zelk3/registry.xml"},
        {"", "/home/u", L"/home/u/.config/Zelk3/registry.xml"},
        {"relative", "/home/u", L"/home/u/.config/Zelk3/registry.xml"},
        {"", "", L""},
    };
    // A relative XDG_CONFIG_HOME is ignored like an empty one, falling back to HOME/.config; with
    // neither set, the path is empty.
    for (const Case& c : cases) {
        ScopedEnv config("XDG_CONFIG_HOME", c.config);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(RegistryHive::CurrentUserFilePath(), c.expected) << c.config << "|" << c.home;
    }
}
