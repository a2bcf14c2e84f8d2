/*
 * Covers the typed settings store. Saving must match a fixture file byte for byte, loading merges
 * into current values, and a bad document leaves both store and file untouched. Getters answer
 * only for their own type, and defaults, registered with a trailing true, live in a separate list
 * that ResetToDefaults restores. CommitChanges applies only an editor's differences, scrambled
 * values round-trip, and readers run safely beside copies and reloads. Names are trimmed, looked
 * up case-sensitively and kept in insertion order, which the saved documents make visible.
 */
#include "foundation/CZelkSettings.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPath.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// Path of the fixture folder, with a trailing slash so file names can be appended directly.
const std::wstring kFixtures = FromUtf8(TestPath(ZELK_TEST_FIXTURES "/settings/"));
// A backslash before an escape letter, the escaped controls, markup and
// text beyond Latin-1.
const std::wstring kGreeting = L"C:\\new\nc\r\t<&\"> \u00e9\u65e5\U0001F600";
// Two lines, each ending in a newline, stored in scrambled form in the saved fixture.
const std::wstring kServers = L"http://a.example/zelk/\nhttp://b.example/zelk/\n";

// On a read failure the test is marked failed with the path, and the helper still returns an empty
// string so comparisons go on.
std::string Bytes(const std::wstring& path)
{
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes)) << ToUtf8(path);
    return bytes;
}

// The store that tests/fixtures/settings/saved.xml holds.
void FillSaved(CZelkSettings& store)
{
    store.SetString(L"Greeting", kGreeting);
    store.SetNumber(L"MaxThreads", 50);
    store.SetNumber(L"Offset", -1);
    store.SetBool(L"ScanEmail", true);
    store.SetBool(L"UseProxy", false);
    store.SetScrambledString(L"UpdateServers", kServers);
    // A name holding a backslash and an empty value is still written as an item.
    store.SetString(L"Dir\\Name", L"");
}

void ExpectItem(const CZelkSettings& store, const std::wstring& name, int type)
{
    const auto item = store.FindItem(name);
    ASSERT_TRUE(item) << ToUtf8(name);
    // The ASSERT ends only this helper, not the calling test.
    EXPECT_EQ(item->type, type) << ToUtf8(name);
}

} // namespace

TEST(CZelkSettings, WritesTheDocumentByteForByte)
{
    CZelkSettings store;
    store.SetNumber(L"RegisteredOnly", 3, true); // defaults are never saved
    FillSaved(store);
    TempDir dir;
    ASSERT_TRUE(store.SaveToFile(dir.Path(L"s.xml")));
    const std::string expected = Bytes(kFixtures + L"saved.xml");
    EXPECT_EQ(Bytes(dir.Path(L"s.xml")), expected);
    struct stat st
    {
    };
    ASSERT_EQ(::stat(dir.PathUtf8("s.xml").c_str(), &st), 0);
    // A saved settings file must be readable by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The string form is the same document without its declaration line,
    // UTF-8 bytes carried unchanged.
    std::string text;
    ASSERT_TRUE(store.SaveToString(text));
    // Everything up to and including the first CRLF, the declaration line, is cut from the file
    // bytes before comparing.
    EXPECT_EQ(text, expected.substr(expected.find("\r\n") + 2));
    CZelkSettings copy;
    ASSERT_TRUE(copy.LoadFromString(text));
    EXPECT_EQ(copy.GetString(L"Greeting"), kGreeting);
}

TEST(CZelkSettings, ReadsTheSavedDocument)
{
    CZelkSettings store;
    ASSERT_TRUE(store.LoadFromFile(kFixtures + L"saved.xml"));
    EXPECT_EQ(store.GetString(L"Greeting"), kGreeting);
    EXPECT_EQ(store.GetNumber(L"MaxThreads"), 50);
    EXPECT_EQ(store.GetNumber(L"Offset"), -1);
    EXPECT_TRUE(store.GetBool(L"ScanEmail"));
    EXPECT_FALSE(store.GetBool(L"UseProxy"));
    EXPECT_EQ(store.GetScrambledString(L"UpdateServers"), kServers);
    ExpectItem(store, L"UseProxy", ZK_INTERNAL_SETTINGS::TypeBool);
    ExpectItem(store, L"Dir\\Name", ZK_INTERNAL_SETTINGS::TypeText);
    // The default registered before FillSaved never reached the file.
    EXPECT_FALSE(store.FindItem(L"RegisteredOnly"));
}

TEST(CZelkSettings, LoadMergesOverCurrentValues)
{
    CZelkSettings store;
    store.SetNumber(L"Keep", 7);
    store.SetNumber(L"Retyped", 5);
    store.SetBool(L"ScanEmail", true);
    // A byte-order mark, LF lines, no CompactMode, "True" as a bool, an
    // unknown type, a repeated name and a nameless item that ends the reading.
    ASSERT_TRUE(store.LoadFromFile(kFixtures + L"merge.xml"));

    EXPECT_EQ(store.GetNumber(L"Keep"), 7);
    EXPECT_EQ(store.GetString(L"Retyped"), L"now text");
    // Retyped was a number and the file makes it text. The text getter and GetValueText see the
    // new value while the number field keeps 5.
    EXPECT_EQ(store.GetNumber(L"Retyped"), 5) << "a retyped item keeps its old field";
    EXPECT_EQ(store.GetValueText(L"Retyped"), L"now text");
    EXPECT_FALSE(store.GetBool(L"ScanEmail"));
    EXPECT_EQ(store.GetString(L"Repeated"), L"second");
    EXPECT_EQ(store.GetNumber(L"Wrapped"), -1);
    // Odd has an unknown type and is not added, and After follows the nameless item, so reading
    // stopped before it.
    EXPECT_FALSE(store.FindItem(L"Odd"));
    EXPECT_FALSE(store.FindItem(L"After"));

    // New names are appended in file order.
    std::string text;
    ASSERT_TRUE(store.SaveToString(text));
    // Offsets must rise strictly: Keep, Retyped and ScanEmail existed before the load and stay in
    // front, then the new names follow.
    std::size_t last = 0;
    for (const char* name : {"Keep", "Retyped", "ScanEmail", "Repeated", "Wrapped"}) {
        const std::size_t at = text.find(std::string("name=\"") + name + "\"");
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_GT(at, last) << name;
        last = at;
    }
}

TEST(CZelkSettings, BadDocumentsLeaveStoreAndFileAlone)
{
    const std::string saved = Bytes(kFixtures + L"saved.xml");
    const struct
    {
        const char* what;
        std::string bytes;
        bool parses;
    } cases[] = {
        {"empty", "", false},
        {"not XML", "MaxThreads=9\n", false},
        {"truncated", saved.substr(0, saved.size() / 2), false},
        {"no end tag", saved.substr(0, saved.find("</Zelk_Settings>")), false},
        {"other root", "<Settings><Item type=\"1\" name=\"MaxThreads\" uValue=\"9\"/></Settings>",
         false},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::wstring path = dir.Path(L"Zelk3_Settings.xml");
        ASSERT_TRUE(WriteFileAtomically(path, c.bytes));
        CZelkSettings store;
        store.SetNumber(L"MaxThreads", 12);
        // None of the cases parses, so each load returns false and the value set before it must be
        // kept.
        EXPECT_EQ(store.LoadFromFile(path), c.parses) << c.what;
        EXPECT_EQ(store.GetNumber(L"MaxThreads"), 12) << c.what;
        std::string text;
        ASSERT_TRUE(store.SaveToString(text));
        // Matching first and last positions mean exactly one item, so a failed load added nothing.
        EXPECT_EQ(text.find("Item"), text.rfind("Item")) << c.what << ": one item only";
        // A failed load must not rewrite or repair the file on disk.
        EXPECT_EQ(Bytes(path), c.bytes) << c.what;
    }
    CZelkSettings store;
    EXPECT_FALSE(store.LoadFromFile(L"/nonexistent/Zelk3_Settings.xml"));
}

TEST(CZelkSettings, NothingToSaveOrNowhereToSave)
{
    TempDir dir;
    CZelkSettings store;
    store.SetBool(L"OnlyADefault", true, true);
    std::string text = "untouched";
    // Only a default exists, so there is nothing to save. The output string stays as it was and no
    // file is created.
    EXPECT_FALSE(store.SaveToString(text));
    EXPECT_EQ(text, "untouched");
    EXPECT_FALSE(store.SaveToFile(dir.Path(L"empty.xml")));
    EXPECT_FALSE(std::filesystem::exists(dir.PathUtf8("empty.xml")));

    store.SetBool(L"Current", true);
    // An empty path and a missing folder both fail once there is something to save.
    EXPECT_FALSE(store.SaveToFile(L""));
    EXPECT_FALSE(store.SaveToFile(dir.Path(L"missing/folder.xml")));
}

TEST(CZelkSettings, GettersReadTheirOwnKind)
{
    CZelkSettings store;
    store.SetString(L"Text", L"42");
    store.SetNumber(L"Number", -17);
    store.SetBool(L"Flag", true);
    const struct
    {
        const wchar_t* name;
        int number;
        bool flag;
        std::wstring text, valueText;
    } cases[] = {
        {L"Text", 0, false, L"42", L"42"}, {L"Number", -17, false, L"", L"-17"},
        {L"Flag", 0, true, L"", L"True"},  {L"  Number\t", -17, false, L"", L"-17"},
        {L"number", 0, false, L"", L""},   {L"Unknown", 0, false, L"", L""},
        {L"   ", 0, false, L"", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store.GetNumber(c.name), c.number) << ToUtf8(c.name);
        EXPECT_EQ(store.GetBool(c.name), c.flag) << ToUtf8(c.name);
        EXPECT_EQ(store.GetString(c.name), c.text) << ToUtf8(c.name);
        EXPECT_EQ(store.GetValueText(c.name), c.valueText) << ToUtf8(c.name);
    }
    store.SetBool(L"Flag", false);
    EXPECT_EQ(store.GetValueText(L"Flag"), L"False");
}

TEST(CZelkSettings, SettersTrimAndIgnoreEmptyNames)
{
    CZelkSettings store;
    // The item is stored under the trimmed name. Blank names are ignored, so only one item is
    // saved.
    store.SetNumber(L"  MaxThreads  ", 20);
    store.SetNumber(L" \t ", 1);
    store.SetString(L"", L"x");
    ASSERT_TRUE(store.FindItem(L"MaxThreads"));
    EXPECT_EQ(store.FindItem(L"MaxThreads")->name, L"MaxThreads");
    EXPECT_EQ(store.GetNumber(L"MaxThreads"), 20);
    std::string text;
    ASSERT_TRUE(store.SaveToString(text));
    EXPECT_EQ(text.find("Item"), text.rfind("Item"));
}

TEST(CZelkSettings, DefaultsAndCurrentValues)
{
    CZelkSettings store;
    // Registered twice before a reset: one item, the later value, the place
    // of the first registration.
    store.SetNumber(L"MaxThreads", 10, true);
    store.SetBool(L"ScanEmail", true, true);
    store.SetNumber(L"MaxThreads", 25, true);
    EXPECT_FALSE(store.FindItem(L"MaxThreads")) << "defaults are not current values";
    // ResetToDefaults makes the registered defaults current, in the order they were first
    // registered.
    store.ResetToDefaults();
    EXPECT_EQ(store.GetNumber(L"MaxThreads"), 25);
    std::string text;
    ASSERT_TRUE(store.SaveToString(text));
    EXPECT_LT(text.find("MaxThreads"), text.find("ScanEmail"));
    EXPECT_EQ(text.find("MaxThreads"), text.rfind("MaxThreads"));

    // Registering over a current value changes it and adds no default.
    store.SetNumber(L"MaxThreads", 40, true);
    store.SetNumber(L"Extra", 1);
    EXPECT_EQ(store.GetNumber(L"MaxThreads"), 40);
    store.ResetToDefaults();
    // Reset restores 25 over 40 and drops Extra, which has no default.
    EXPECT_EQ(store.GetNumber(L"MaxThreads"), 25);
    EXPECT_FALSE(store.FindItem(L"Extra"));

    // Clear empties the default list as well, so a later reset restores nothing.
    store.Clear();
    store.ResetToDefaults();
    EXPECT_FALSE(store.FindItem(L"ScanEmail"));
}

TEST(CZelkSettings, CopyToReplacesBothListsOfTheTarget)
{
    CZelkSettings source, target;
    source.SetNumber(L"MaxThreads", 10, true);
    source.ResetToDefaults();
    source.SetNumber(L"MaxThreads", 30);
    target.SetString(L"Stale", L"x");
    target.SetBool(L"StaleDefault", true, true);

    // CopyTo replaces both the current and the default list of the target, so Stale and
    // StaleDefault disappear.
    source.CopyTo(target);
    EXPECT_EQ(target.GetNumber(L"MaxThreads"), 30);
    EXPECT_FALSE(target.FindItem(L"Stale"));
    target.ResetToDefaults();
    EXPECT_EQ(target.GetNumber(L"MaxThreads"), 10);
    EXPECT_FALSE(target.FindItem(L"StaleDefault"));

    // Copying a store into itself must keep its values and its defaults.
    source.CopyTo(source);
    EXPECT_EQ(source.GetNumber(L"MaxThreads"), 30);
    source.ResetToDefaults();
    EXPECT_EQ(source.GetNumber(L"MaxThreads"), 10);
}

TEST(CZelkSettings, CommitWritesOnlyWhatTheEditorChanged)
{
    CZelkSettings live;
    live.SetNumber(L"MaxThreads", 10);
    live.SetBool(L"ProxyOnly", false);
    live.SetString(L"ProxyList", L"a:1");
    live.SetNumber(L"Retyped", 1);
    CZelkSettings snapshot, edited;
    live.CopyTo(snapshot);
    live.CopyTo(edited);

    edited.SetNumber(L"MaxThreads", 20);
    edited.SetBool(L"Retyped", true); // same name, another type: a change
    edited.SetString(L"NewKey", L"n");
    // Meanwhile another writer changes keys the editor left alone, and one
    // it changed.
    live.SetString(L"ProxyList", L"b:2");
    live.SetBool(L"ProxyOnly", true);
    live.SetNumber(L"MaxThreads", 30);

    // The editor's changes are MaxThreads, the type change of Retyped and NewKey, hence 3. On
    // MaxThreads, changed by both sides, the editor's 20 wins over live's 30. ProxyList and
    // ProxyOnly were untouched by the editor and keep live's newer values.
    EXPECT_EQ(live.CommitChanges(snapshot, edited), 3);
    EXPECT_EQ(live.GetNumber(L"MaxThreads"), 20);
    EXPECT_EQ(live.GetString(L"ProxyList"), L"b:2");
    EXPECT_TRUE(live.GetBool(L"ProxyOnly"));
    EXPECT_EQ(live.FindItem(L"Retyped")->type, ZK_INTERNAL_SETTINGS::TypeBool);
    EXPECT_EQ(live.GetString(L"NewKey"), L"n");

    // An untouched copy commits nothing.
    CZelkSettings unchanged;
    live.CopyTo(unchanged);
    EXPECT_EQ(live.CommitChanges(unchanged, unchanged), 0);
}

TEST(CZelkSettings, ScrambledValues)
{
    // Pins the key: saved files depend on it.
    std::wstring text = L"https://zelk.example/";
    CZelkSettings::ScrambleText(text);
    EXPECT_EQ(text, L"URnKMuA1hbEpXm+5tFX2mmNvWOietzZ1qXuBxqeAZdTsfzMON5ZlXyQx");

    const std::wstring foreign = L"Gr\u00fc\u00dfe, \u65e5\u672c \U0001F600";
    text = foreign;
    CZelkSettings::ScrambleText(text);
    EXPECT_EQ(text, L"fhnMMmg1KrE/Xnm5u1U8/zUIHejPb12r");
    CZelkSettings::UnscrambleText(text);
    EXPECT_EQ(text, foreign);

    // 60 characters are 120 bytes: lines of 76, 76 and 8 characters.
    text = std::wstring(60, L'x');
    CZelkSettings::ScrambleText(text);
    // 120 bytes make 160 Base64 characters, and two CRLF breaks bring this to 164. The breaks sit
    // at 76 and at 76 + 2 + 76 = 154.
    ASSERT_EQ(text.size(), 164u);
    EXPECT_EQ(text.substr(76, 2), L"\r\n");
    EXPECT_EQ(text.substr(154, 2), L"\r\n");

    // Input with no Base64 data, including only a line break, unscrambles to empty.
    for (const wchar_t* noBase64 : {L"", L"\r\n", L"***"}) {
        text = noBase64;
        CZelkSettings::UnscrambleText(text);
        EXPECT_EQ(text, L"");
    }

    CZelkSettings store;
    // Scrambling an empty value still creates the item, and its stored text is empty.
    store.SetScrambledString(L"LastGoodServer", L"");
    ASSERT_TRUE(store.FindItem(L"LastGoodServer"));
    EXPECT_EQ(store.GetString(L"LastGoodServer"), L"");
    store.SetScrambledString(L"UpdateServers", foreign, true);
    store.ResetToDefaults();
    EXPECT_EQ(store.GetScrambledString(L"UpdateServers"), foreign);
    // The plain getter returns the stored scrambled form, which differs from the original text.
    EXPECT_NE(store.GetString(L"UpdateServers"), foreign);
}

TEST(CZelkSettings, ReadersRunWhileTheStoreIsRewritten)
{
    CZelkSettings store, other;
    // Count and Text are registered as defaults so that the periodic resets below keep them
    // present with valid values.
    store.SetNumber(L"Count", 0, true);
    store.SetString(L"Text", L"", true);
    store.ResetToDefaults();
    std::string document;
    ASSERT_TRUE(store.SaveToString(document));

    // Counts values a reader saw that no writer could have produced, such as a torn string or a
    // negative count.
    std::atomic<int> badReads{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r) {
        readers.emplace_back([&] {
            for (int n = 0; n < 2000; ++n) {
                // Every text written is copies of 'x', every number >= 0.
                if (store.GetString(L"Text").find_first_not_of(L'x') != std::wstring::npos)
                    ++badReads;
                if (store.GetValueText(L"Count").find_first_not_of(L"0123456789") !=
                    std::wstring::npos)
                    ++badReads;
                if (const auto item = other.FindItem(L"Count"); item && item->numberValue < 0)
                    ++badReads;
            }
        });
    }
    // Two stores copying into each other at once must not deadlock.
    std::thread copier([&] {
        for (int n = 0; n < 300; ++n)
            other.CopyTo(store);
    });
    // The main thread rewrites store and copies it into other while the copier copies other back
    // into store. Every tenth and every 25th pass also resets or reloads store.
    for (int n = 0; n < 300; ++n) {
        store.SetString(L"Text", std::wstring(n % 50, L'x'));
        store.SetNumber(L"Count", n);
        store.CopyTo(other);
        if (n % 10 == 0)
            store.ResetToDefaults();
        if (n % 25 == 0)
            store.LoadFromString(document);
    }
    copier.join();
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(badReads, 0);
}
