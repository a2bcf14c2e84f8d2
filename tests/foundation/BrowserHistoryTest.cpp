/*
 * Tests finding and reading browser history databases. FindBrowserHistories walks a home folder
 * for Firefox and Chromium profile databases in plain, snap and .var/app installs.
 * ReadBrowserHistory then reads a found file's visits according to its layout. BrowserProfileDb
 * builds real databases in either layout, so reading is checked against genuine files, including
 * their log. Damaged, truncated, non-database and wrongly laid out files must give an empty list.
 */
#include "foundation/BrowserHistory.h"

#include "foundation/TextFiles.h"
#include "platform/TextCodec.h"
#include "tests/support/BrowserProfiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// Creates the parent folders and a one-byte file, which is enough for the search to find a file by
// its name.
void Touch(const std::string& path)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "x";
}

std::vector<std::wstring> Urls(const std::vector<URL_HISTORY_ENTRY>& entries)
{
    std::vector<std::wstring> urls;
    for (const URL_HISTORY_ENTRY& entry : entries)
        urls.push_back(entry.url);
    return urls;
}

// directory_iterator gives no fixed order, so the names are sorted to make two listings
// comparable.
std::vector<std::string> FolderListing(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// Every profile of every install kind is found; a database outside a
// profile folder or a profile without one is not.
TEST(BrowserHistory, FindsTheProfilesOfEveryInstallKind)
{
    TempDir home;
    const struct
    {
        const char* path;
        bool found;
        BROWSER_HISTORY_FILE::Layout layout;
    } cases[] = {
        {".mozilla/firefox/ab12.default-release/places.sqlite", true,
         BROWSER_HISTORY_FILE::Firefox},
        {".mozilla/firefox/cd34.other/places.sqlite", true, BROWSER_HISTORY_FILE::Firefox},
        {".mozilla/firefox/places.sqlite", false, BROWSER_HISTORY_FILE::Firefox},
        {".mozilla/firefox/empty/cookies.sqlite", false, BROWSER_HISTORY_FILE::Firefox},
        {"snap/firefox/common/.mozilla/firefox/s.default/places.sqlite", true,
         BROWSER_HISTORY_FILE::Firefox},
        {".var/app/org.mozilla.firefox/.mozilla/firefox/f.default/places.sqlite", true,
         BROWSER_HISTORY_FILE::Firefox},
        {".config/chromium/Default/History", true, BROWSER_HISTORY_FILE::Chromium},
        {".config/chromium/Profile 1/History", true, BROWSER_HISTORY_FILE::Chromium},
        {".config/google-chrome/Default/History", true, BROWSER_HISTORY_FILE::Chromium},
        {".config/google-chrome/Default/History-journal", false, BROWSER_HISTORY_FILE::Chromium},
        {"snap/chromium/common/chromium/Default/History", true, BROWSER_HISTORY_FILE::Chromium},
        {".var/app/com.google.Chrome/config/google-chrome/Default/History", true,
         BROWSER_HISTORY_FILE::Chromium},
        {".var/app/org.chromium.Chromium/config/chromium/Default/History", true,
         BROWSER_HISTORY_FILE::Chromium},
    };
    // expected holds only the cases marked as found. The others share a folder shape but have the
    // wrong file name or lie outside a profile folder.
    std::vector<BROWSER_HISTORY_FILE> expected;
    for (const auto& c : cases) {
        Touch(home.PathUtf8(c.path));
        if (c.found)
            expected.push_back({home.Path(FromUtf8(c.path)), c.layout});
    }
    // Here places.sqlite is a folder inside the profile dir.sqlite, and it must not be counted.
    std::filesystem::create_directories(home.PathUtf8(".mozilla/firefox/dir.sqlite/places.sqlite"));
    const std::vector<BROWSER_HISTORY_FILE> found = FindBrowserHistories(home.Path());
    // Equal counts, together with each expected path being found, show that no extra file was
    // reported. The order is not checked.
    ASSERT_EQ(found.size(), expected.size());
    for (const BROWSER_HISTORY_FILE& want : expected) {
        const auto it = std::find_if(found.begin(), found.end(),
                                     [&](const auto& f) { return f.path == want.path; });
        ASSERT_NE(it, found.end()) << ToUtf8(want.path);
        EXPECT_EQ(it->layout, want.layout) << ToUtf8(want.path);
    }
    // An empty home path or a missing folder gives an empty list rather than a failure.
    EXPECT_TRUE(FindBrowserHistories(L"").empty());
    EXPECT_TRUE(FindBrowserHistories(home.Path(L"missing")).empty());
}

// Both layouts are read from a copy while the browser holds its database
// exclusively with the newest rows still in its log: every row comes, newest
// first, with the times turned into seconds since 1970, and the browser's
// folder is left exactly as it was.
TEST(BrowserHistory, ReadsBothLayoutsFromACopyWithTheLog)
{
    TempDir home;
    // Three visits with distinct times, stored out of time order. One has an empty title, and one
    // has non-ASCII text and markup in its title.
    const std::vector<URL_HISTORY_ENTRY> visits = {
        {L"http://127.0.0.2/old", L"Old", 1'600'000'000},
        {L"https://127.0.0.2/new", L"", 1'700'000'000},
        {L"http://127.0.0.2/\u00e9t\u00e9", L"\u00c9t\u00e9 <b>", 1'650'000'000},
    };
    for (const auto layout : {BROWSER_HISTORY_FILE::Firefox, BROWSER_HISTORY_FILE::Chromium}) {
        const std::string folder =
            home.PathUtf8(layout == BROWSER_HISTORY_FILE::Firefox ? "ff" : "chromium");
        const std::string path = folder + "/db";
        BrowserProfileDb browser(path, layout, visits);
        // The folder listing and the bytes of db and db-wal are taken before reading, so they can
        // be compared afterwards.
        const std::vector<std::string> before = FolderListing(folder);
        ASSERT_NE(std::find(before.begin(), before.end(), "db-wal"), before.end());
        std::string db, wal;
        ASSERT_TRUE(ReadFileBytes(FromUtf8(path), db));
        ASSERT_TRUE(ReadFileBytes(FromUtf8(path + "-wal"), wal));

        const std::vector<URL_HISTORY_ENTRY> read = ReadBrowserHistory({FromUtf8(path), layout});
        ASSERT_EQ(read.size(), 3u) << layout;
        // Newest first: 1700000000, then 1650000000, then 1600000000.
        EXPECT_EQ(Urls(read),
                  (std::vector<std::wstring>{visits[1].url, visits[2].url, visits[0].url}));
        EXPECT_EQ(read[0].visited, 1'700'000'000);
        EXPECT_EQ(read[0].title, L"");
        // The title keeps its markup exactly as stored.
        EXPECT_EQ(read[1].title, visits[2].title);

        // The listing must be unchanged, so reading leaves no extra file beside the database.
        EXPECT_EQ(FolderListing(folder), before);
        std::string dbAfter, walAfter;
        ASSERT_TRUE(ReadFileBytes(FromUtf8(path), dbAfter));
        ASSERT_TRUE(ReadFileBytes(FromUtf8(path + "-wal"), walAfter));
        EXPECT_TRUE(dbAfter == db && walAfter == wal) << "the browser's files were written";
    }
}

// Absent, foreign, damaged and wrongly laid out databases give nothing.
TEST(BrowserHistory, UnreadableDatabasesGiveNothing)
{
    TempDir dir;
    {
        // 2000 rows with long addresses give a file of more than 40000 bytes. The inner block ends
        // BrowserProfileDb's life before its file is read.
        BrowserProfileDb whole(
            dir.PathUtf8("whole"), BROWSER_HISTORY_FILE::Chromium,
            std::vector<URL_HISTORY_ENTRY>(
                2000, {L"http://127.0.0.2/a-long-address-to-fill-pages", L"T", 5}));
    }
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(dir.Path(L"whole"), bytes));
    ASSERT_GT(bytes.size(), 40000u);
    ASSERT_TRUE(WriteFileAtomically(dir.Path(L"half"), bytes.substr(0, bytes.size() / 2)));
    std::string scrambled = bytes;
    // Every seventh byte from offset 4096 on is flipped, and the bytes before that offset stay
    // intact.
    for (std::size_t i = 4096; i < scrambled.size(); i += 7)
        scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5a);
    ASSERT_TRUE(WriteFileAtomically(dir.Path(L"scrambled"), scrambled));
    ASSERT_TRUE(WriteFileAtomically(dir.Path(L"text"), "not a database at all"));

    // The whole Chromium file reads all 2000 rows, so the failures below come from the changes
    // made to its copies.
    EXPECT_EQ(ReadBrowserHistory({dir.Path(L"whole"), BROWSER_HISTORY_FILE::Chromium}).size(),
              2000u);
    const struct
    {
        const wchar_t* name;
        BROWSER_HISTORY_FILE::Layout layout;
    } cases[] = {
        {L"missing", BROWSER_HISTORY_FILE::Firefox}, {L"text", BROWSER_HISTORY_FILE::Firefox},
        {L"half", BROWSER_HISTORY_FILE::Chromium},   {L"scrambled", BROWSER_HISTORY_FILE::Chromium},
        {L"whole", BROWSER_HISTORY_FILE::Firefox},
    };
    // A missing file, plain text, a truncated copy, a scrambled copy and a Chromium file read as
    // Firefox each give an empty list.
    for (const auto& c : cases)
        EXPECT_TRUE(ReadBrowserHistory({dir.Path(c.name), c.layout}).empty()) << ToUtf8(c.name);
}
