#include "config/CIEHistory.h"
#include "config/CIEHistoryDialog.h"

#include "foundation/TextFiles.h"
#include "tests/config/PageRig.h"
#include "tests/support/BrowserProfiles.h"
#include "tests/support/TempDir.h"

#include <wx/combobox.h>

#include <sys/stat.h>

// The history keeps the newest thousand visits, one per address, without
// the user and password of an address.
TEST(UrlHistoryFile, KeepsTheNewestVisitsWithoutCredentials)
{
    TempDir dir;
    UrlHistory history(dir.Path(L"UrlHistory.xml"));
    EXPECT_TRUE(history.Read().empty());
    ASSERT_TRUE(history.Add(L"http://user:secret@127.0.0.2:81/a?x=@", L"t", 5));
    EXPECT_EQ(history.Read().at(0).url, L"http://127.0.0.2:81/a?x=@");
    for (int i = 0; i < 1005; ++i)
        history.Add(L"http://127.0.0.2/p" + std::to_wstring(i), L"", i);
    history.Add(L"http://127.0.0.2/p3", L"", 2000);
    const auto entries = history.Read();
    EXPECT_EQ(entries.size(), UrlHistory::kMaxEntries);
    EXPECT_EQ(entries[0].url, L"http://127.0.0.2/p3");
    EXPECT_EQ(entries[1].url, L"http://127.0.0.2/p1004");
    struct stat info{};
    ASSERT_EQ(stat(dir.PathUtf8("UrlHistory.xml").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

using HistoryChooser = PageRig;

// Only http(s) addresses longer than "http://" count, and the combo gets
// those of the last day.
TEST_F(HistoryChooser, CombosGetTheUsableVisitsOfTheLastDay)
{
    TempDir dir;
    UrlHistory file(dir.Path(L"h.xml"));
    const std::time_t now = 1'700'000'000;
    file.Add(L"http://127.0.0.2/old", L"", now - 25 * 3600);
    file.Add(L"http://", L"", now - 60);
    file.Add(L"HTTP://127.0.0.2/caps", L"", now - 60);
    file.Add(L"ftp://127.0.0.2/f", L"", now - 60);
    file.Add(L"https://127.0.0.2/new", L"", now - 23 * 3600);
    CIEHistory history(file);
    EXPECT_EQ(history.UsableEntries().size(), 2u);
    wxComboBox combo(new wxFrame(nullptr, wxID_ANY, "f"), wxID_ANY);
    history.FillComboBox(&combo, 1, now);
    ASSERT_EQ(combo.GetCount(), 1u);
    EXPECT_EQ(combo.GetString(0), "https://127.0.0.2/new");
    combo.GetParent()->Destroy();

    history.AddUrl(L"http://u:p@127.0.0.2/start", now);
    EXPECT_EQ(file.Read().at(0).url, L"http://127.0.0.2/start");
    EXPECT_EQ(file.Read().at(0).title, L"127.0.0.2");
}

TEST_F(HistoryChooser, TheSavedPageEscapesAddressesAndTitles)
{
    const std::string page =
        CIEHistoryDialog::BuildPage({{L"http://127.0.0.2/?a=\"><script>", L"<b>T\"", 0}});
    EXPECT_NE(page.find("<a href=\"http://127.0.0.2/?a=&quot;&gt;&lt;script&gt;\">&lt;b&gt;T&quot;</a><br>\r\n"),
              std::string::npos)
        << page;
    EXPECT_EQ(page.rfind("</body></html>"), page.size() - 14);

    TempDir dir;
    UrlHistory file(dir.Path(L"h.xml"));
    file.Add(L"http://127.0.0.2/a", L"A", std::time(nullptr));
    CIEHistoryDialog dialog(nullptr, CIEHistory(file));
    EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
    dialog.TickAll(true);
    EXPECT_EQ(dialog.TickedCount(), 1);
    ASSERT_TRUE(dialog.SaveTicked(dir.Path(L"out.html")));
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(dir.Path(L"out.html"), bytes));
    EXPECT_NE(bytes.find("href=\"http://127.0.0.2/a\">A</a>"), std::string::npos);
}

// Our own visits and the browsers' come together, newest first, each
// address once at its newest visit.
TEST_F(HistoryChooser, MergesOurHistoryWithTheBrowsers)
{
    TempDir dir;
    UrlHistory file(dir.Path(L"h.xml"));
    file.Add(L"http://127.0.0.2/ours", L"", 300);
    file.Add(L"http://127.0.0.2/both", L"", 100);
    BrowserProfileDb firefox(
        dir.PathUtf8("home/.mozilla/firefox/p.default/places.sqlite"),
        BROWSER_HISTORY_FILE::Firefox,
        {{L"http://127.0.0.2/both", L"B", 400}, {L"http://127.0.0.2/ff", L"", 200}});
    BrowserProfileDb chrome(
        dir.PathUtf8("home/.config/google-chrome/Default/History"), BROWSER_HISTORY_FILE::Chromium,
        {{L"http://127.0.0.2/both", L"", 50}, {L"file:///etc/passwd", L"", 500}});
    std::vector<std::wstring> urls;
    for (const URL_HISTORY_ENTRY& entry : CIEHistory(file, dir.Path(L"home")).UsableEntries())
        urls.push_back(entry.url + L"@" + std::to_wstring(entry.visited));
    EXPECT_EQ(urls,
              (std::vector<std::wstring>{L"http://127.0.0.2/both@400", L"http://127.0.0.2/ours@300",
                                         L"http://127.0.0.2/ff@200"}));
    EXPECT_EQ(CIEHistory(file).UsableEntries().size(), 2u) << "no browsers without a home";
}
