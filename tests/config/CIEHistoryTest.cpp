#include "config/CIEHistory.h"
#include "config/CIEHistoryDialog.h"

#include "app/FilePrompts.h"
#include "foundation/CStringTable.h"
#include "foundation/TextFiles.h"
#include "tests/config/PageRig.h"
#include "tests/support/BrowserProfiles.h"
#include "tests/support/TempDir.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/datetime.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cwchar>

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

namespace {

constexpr std::time_t kNow = 1'700'000'000;
constexpr std::time_t kHour = 3600;

// Ages 0, 0, 1, 3 and 10 days.
std::vector<URL_HISTORY_ENTRY> Visits()
{
    return {{L"http://127.0.0.2/shop/a", L"Alpha", kNow - kHour},
            {L"http://127.0.0.2/b", L"Shop B", kNow - 23 * kHour},
            {L"http://127.0.0.2/c", L"", kNow - 25 * kHour},
            {L"https://127.0.0.2/SHOP/d", L"D", kNow - 84 * kHour},
            {L"http://127.0.0.2/e", L"e", kNow - 245 * kHour}};
}

class Chooser : public HistoryChooser
{
protected:
    void SetUp() override
    {
        HistoryChooser::SetUp();
        dialog = new CIEHistoryDialog(frame, Visits(), kNow);
        list = dynamic_cast<wxTreeListCtrl*>(dialog->FindWindow(1402));
        ASSERT_TRUE(list);
    }
    template <typename T> T* Control(int id) { return dynamic_cast<T*>(dialog->FindWindow(id)); }
    std::wstring Ticked() const
    {
        std::wstring letters;
        for (const URL_HISTORY_ENTRY& entry : dialog->TickedEntries())
            letters += entry.url.back();
        return letters;
    }
    std::vector<wxTreeListItem> Days() const
    {
        std::vector<wxTreeListItem> days;
        for (wxTreeListItem day = list->GetFirstItem(); day.IsOk(); day = list->GetNextSibling(day))
            days.push_back(day);
        return days;
    }

    CIEHistoryDialog* dialog = nullptr;
    wxTreeListCtrl* list = nullptr;
};

} // namespace

// Rows are grouped by whole 24-hour periods since the visit, the newest day
// first, headed by its date; the range lists those days, newest to oldest.
TEST_F(Chooser, GroupsRowsByDayWithTheRangeCovered)
{
    const std::vector<wxTreeListItem> days = Days();
    const int ages[] = {0, 1, 3, 10};
    const std::size_t rows[] = {2, 1, 1, 1};
    ASSERT_EQ(days.size(), 4u);
    for (std::size_t i = 0; i < days.size(); ++i) {
        const wxString date = wxDateTime(static_cast<time_t>(kNow - ages[i] * 86400)).Format("%x");
        EXPECT_EQ(list->GetItemText(days[i]), date) << i;
        EXPECT_EQ(Control<wxChoice>(1403)->GetString(static_cast<unsigned>(i)), date) << i;
        std::size_t children = 0;
        for (wxTreeListItem row = list->GetFirstChild(days[i]); row.IsOk();
             row = list->GetNextSibling(row))
            ++children;
        EXPECT_EQ(children, rows[i]) << i;
    }
    const wxTreeListItem second = list->GetNextSibling(list->GetFirstChild(days[0]));
    EXPECT_EQ(list->GetItemText(second, 0), "http://127.0.0.2/b");
    EXPECT_EQ(list->GetItemText(second, 1), "Shop B");
    EXPECT_EQ(Control<wxChoice>(1404)->GetSelection(), 0);
    EXPECT_EQ(Control<wxChoice>(1403)->GetSelection(), 3);
    EXPECT_EQ(Control<wxStaticText>(1413)->GetLabel(), "0 items selected");
    EXPECT_FALSE(dialog->FindWindow(wxID_OK)->IsEnabled());

    // The oldest day never gets newer than the newest one.
    ChooseEntry(Control<wxChoice>(1404), 2);
    EXPECT_EQ(Control<wxChoice>(1403)->GetSelection(), 3);
    ChooseEntry(Control<wxChoice>(1403), 1);
    EXPECT_EQ(Control<wxChoice>(1404)->GetSelection(), 1);
    ChooseEntry(Control<wxChoice>(1404), 3);
    EXPECT_EQ(Control<wxChoice>(1403)->GetSelection(), 3);
}

// "Add to selection" ticks the rows in (or outside) the period that pass the
// substring test on the address, or on the title when the address fails in
// contains mode; it never unticks a row.
TEST_F(Chooser, AddToSelectionTicksByPeriodAndSubstring)
{
    const struct
    {
        int oldest, newest; // range entries: 0 today ... 3 ten days ago
        bool outside;
        bool useSubstring;
        const wchar_t* substring;
        int mode; // 0 contains, 1 not contains
        const wchar_t* ticked;
    } cases[] = {
        {3, 0, false, false, L"", 0, L"abcde"},     {3, 0, true, false, L"", 0, L""},
        {1, 1, false, false, L"", 0, L"c"},         {0, 0, true, false, L"", 0, L"cde"},
        {3, 0, false, true, L" SHOP ", 0, L"abd"},  {3, 0, false, true, L"shop", 1, L"bce"},
        {3, 0, false, true, L"  ", 1, L"abcde"},    {3, 1, false, true, L"shop", 0, L"d"},
        {3, 0, false, false, L"shop", 1, L"abcde"},
    };
    for (const auto& c : cases) {
        const std::size_t row = static_cast<std::size_t>(&c - cases);
        dialog->TickAll(false);
        Control<wxChoice>(1403)->SetSelection(c.oldest);
        Control<wxChoice>(1404)->SetSelection(c.newest);
        Control<wxCheckBox>(1407)->SetValue(c.outside);
        Control<wxCheckBox>(1405)->SetValue(c.useSubstring);
        Control<wxTextCtrl>(1412)->ChangeValue(c.substring);
        Control<wxChoice>(1406)->SetSelection(c.mode);
        dialog->AddToSelection();
        EXPECT_EQ(Ticked(), c.ticked) << row;
        EXPECT_EQ(dialog->TickedCount(), static_cast<int>(std::wcslen(c.ticked))) << row;
    }
    dialog->TickAll(true);
    Control<wxCheckBox>(1405)->SetValue(true);
    Control<wxTextCtrl>(1412)->ChangeValue(L"nowhere");
    Control<wxChoice>(1406)->SetSelection(0);
    dialog->AddToSelection();
    EXPECT_EQ(Ticked(), L"abcde") << "a row was unticked";
}

// A day's box shows its rows: ticked, unticked or mixed; ticking the day
// ticks its rows and counts them.
TEST_F(Chooser, DayBoxesFollowAndTickTheirRows)
{
    Control<wxChoice>(1403)->SetSelection(0);
    Control<wxChoice>(1404)->SetSelection(0);
    Control<wxCheckBox>(1405)->SetValue(true);
    Control<wxTextCtrl>(1412)->ChangeValue(L"alpha");
    dialog->AddToSelection();
    EXPECT_EQ(Ticked(), L"a");
    const std::vector<wxTreeListItem> days = Days();
    EXPECT_EQ(list->GetCheckedState(days[0]), wxCHK_UNDETERMINED);
    EXPECT_EQ(list->GetCheckedState(days[1]), wxCHK_UNCHECKED);

    list->CheckItem(days[3], wxCHK_CHECKED);
    dialog->ItemTicked(days[3]);
    EXPECT_EQ(Ticked(), L"ae");
    EXPECT_EQ(Control<wxStaticText>(1413)->GetLabel(), "2 items selected");
    EXPECT_TRUE(dialog->FindWindow(wxID_OK)->IsEnabled());
}

// "Save file..." asks for the file in the folder saved into last during the
// run and writes the ticked rows privately; a cancelled prompt writes nothing.
TEST_F(Chooser, SavesTheTickedRowsWhereTheUserSays)
{
    TempDir dir;
    std::vector<FilePromptRequest> requests;
    std::optional<FilePromptAnswer> answer = FilePromptAnswer{dir.Path(L"chosen.html"), 0};
    SetFilePromptHook([&](const FilePromptRequest& request) {
        requests.push_back(request);
        return answer;
    });
    Control<wxChoice>(1403)->SetSelection(1);
    dialog->AddToSelection();
    ASSERT_TRUE(dialog->Save());
    EXPECT_EQ(dialog->GetFilePath(), dir.Path(L"chosen.html"));
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(dir.Path(L"chosen.html"), bytes));
    EXPECT_EQ(bytes, CIEHistoryDialog::BuildPage({Visits()[0], Visits()[1], Visits()[2]}));
    struct stat info{};
    ASSERT_EQ(stat(dir.PathUtf8("chosen.html").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    answer.reset();
    EXPECT_FALSE(dialog->Save());
    EXPECT_EQ(dialog->GetFilePath(), dir.Path(L"chosen.html"));
    SetFilePromptHook({});
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].save);
    EXPECT_EQ(requests[0].title, LoadStringText(249));
    EXPECT_EQ(requests[1].folder, dir.Path());
}
