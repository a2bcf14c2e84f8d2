// What the queue's views and exports show for an item in each state, read
// through the queue as a list control and an export writer read it.
#include "engine/QueueCellText.h"

#include "engine/CZelkQueueBase.h"
#include "engine/DownloadErrors.h"
#include "filters/CountryByCodePage.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ListItemRequest.h"
#include "tests/support/FakeListControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr wchar_t kUrl[] = L"http://a.test/p";
// Colours are in COLORREF layout, with red in the low byte, so kRed's 0xFF is all red. kBlack is
// also what a view reports for a row it does not hold.
constexpr COLORREF kBlack = 0, kRed = 0x0000FF, kGrey = 0x808080, kBlueGrey = 0xD58E53;

// How the item gets to its state.
enum class Route
{
    kWaiting,
    kInWork,     // handed out; the worker's copy replaces the item
    kDownloaded, // handed out, replaced, filed after the download
    kParsing,    // likewise, its page still to be parsed
    // The item is handed out, replaced and filed after its download with the redirect flag of
    // MarkItemStatus set.
    kRedirected,
    kMarked, // marked with a code while waiting
};

// The worker's report: what it found on the page.
void Found(ZK_JOB& job)
{
    // The counts pair up in the view as "12 / 5" and "3 / 1", while the export gives each its own
    // cell. Code page 1251 is the one SetUp's lookup turns into "Russia".
    job.i_lnk = 12;
    job.i_ulnk = 5;
    job.i_res = 3;
    job.i_ures = 1;
    job.cp = 1251;
    job.lang = L"ru";
}

// Builds a report that marks the worker's copy failed with the given code. The default empty MIME
// type is why the "type unknown" case shows no bracketed type.
std::function<void(ZK_JOB&)> FailedWith(HRESULT code, const wchar_t* mime = L"")
{
    return [=](ZK_JOB& job) {
        job.stat = JS_FAILED;
        job.err = code;
        job.mime = mime;
    };
}

struct Case
{
    const char* name;
    Route route;
    std::function<void(ZK_JOB&)> report; // on the worker's copy; or null
    HRESULT mark;                        // kMarked: the code
    // Expected: view cells 0-7 joined by '|', image, colour, the view it is
    // filed in (0: none), export cells 0-9 joined by '|', export colour.
    const wchar_t* cells;
    // The image index column 0 must give in every view that shows the item.
    int image;
    COLORREF colour;
    // The cases file done and redirected items in 1, failed ones in 2 and skipped ones in 3.
    int filedView;
    const wchar_t* exported;
    // This can differ from the view colour: a skipped item is grey in the views but red in the
    // export, and a redirected one is grey but kBlueGrey.
    COLORREF exportColour;
};

class QueueCellTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        theProjectSettings.Clear();
        // The country cell comes from this lookup, so only the 1251 cases show a country.
        SetCountryByCodePageLookup(
            [](std::uint32_t codePage) { return codePage == 1251 ? L"Russia" : L""; });
    }
    void TearDown() override
    {
        // Removed here so that later tests do not see this lookup.
        SetCountryByCodePageLookup(nullptr);
        theProjectSettings.Clear();
    }
};

// Every item starts waiting at depth 2 with dom_dp 1, which become the "2|1" cells. A marked item
// is failed while still waiting. Every other route except kWaiting hands the item out, lets the
// report change the worker's copy and writes that copy back. All but kInWork are then filed:
// kParsing with phase 0, the rest with kPhaseDownload, and kRedirected also sets the last flag.
std::uint32_t Bring(CZelkQueueBase& queue, const Case& c)
{
    auto job = std::make_unique<ZK_JOB>();
    job->url = kUrl;
    job->deep = 2;
    job->dom_dp = 1;
    const std::uint32_t id = queue.AddItem(job, JS_WAITING);
    if (c.route == Route::kMarked) {
        queue.MarkItemFailed(id, c.mark);
        return id;
    }
    if (c.route == Route::kWaiting)
        return id;
    std::unique_ptr<ZK_JOB> copy;
    // The queue holds only this item, so it must be the one handed out.
    EXPECT_EQ(queue.GetNextAvailableItem(copy), id);
    if (c.report)
        c.report(*copy);
    queue.ReplaceItem(id, copy);
    if (c.route != Route::kInWork)
        queue.MarkItemStatus(id, c.route == Route::kParsing ? 0 : CZelkQueueBase::kPhaseDownload,
                             true, c.route == Route::kRedirected);
    return id;
}

struct Row
{
    std::wstring cells;
    // -1 stays when column 0 gives no image, which is what views without the item are expected to
    // leave.
    int image = -1;
};

// Asks for each of the eight columns the way a list control does: text for every column and an
// image only for column 0. The texts are joined with '|'.
Row Draw(CZelkQueueBase& queue, int view, int row)
{
    Row drawn;
    for (int column = 0; column < 8; ++column) {
        ListItemRequest request;
        request.row = row;
        request.column = column;
        request.wantText = true;
        request.wantImage = column == 0;
        queue.GetItemText(request, view);
        drawn.cells += (column ? L"|" : L"") + request.text;
        if (column == 0)
            drawn.image = request.image;
    }
    return drawn;
}

// Works on a detached copy rather than on the queue. A null job gives ten empty cells, that is
// nine bars.
std::wstring Export(const ZK_JOB* job)
{
    std::wstring cells;
    for (int column = 0; column < 10; ++column)
        cells += (column ? L"|" : L"") + CZelkQueueBase::GetExportText(job, column);
    return cells;
}

} // namespace

TEST_F(QueueCellTextTest, CellsImagesAndColoursOfEachState)
{
    const Case cases[] = {
        {"waiting", Route::kWaiting, nullptr, 0, L"http://a.test/p|||2|1|||", kImageWaiting, kBlack,
         0, L"http://a.test/p|||||2|1|||Unprocessed", kGrey},
        {"in work", Route::kInWork, nullptr, 0, L"http://a.test/p|||2|1|||In progress...",
         kImageInWork, kBlack, 0, L"http://a.test/p|||||2|1|||Unprocessed", kGrey},
        {"in work again", Route::kInWork, [](ZK_JOB& j) { j.retr = 2; }, 0,
         L"http://a.test/p|||2|1|||[2 attempt] In progress...", kImageInWork, kBlack, 0,
         L"http://a.test/p|||||2|1|||Unprocessed", kGrey},
        {"aborted: waits again", Route::kDownloaded, [](ZK_JOB& j) { j.err = E_ABORT; }, 0,
         L"http://a.test/p|||2|1|||", kImageWaiting, kBlack, 0,
         L"http://a.test/p|||||2|1|||Unprocessed", kGrey},
        {"done", Route::kDownloaded, Found, 0, L"http://a.test/p|12 / 5|3 / 1|2|1|Russia|ru|OK",
         kImageDone, kBlack, 1, L"http://a.test/p|12|5|3|1|2|1|Russia|ru|OK", kBlack},
        {"done, page being parsed", Route::kParsing, Found, 0,
         L"http://a.test/p|?/?|?/?|2|1|Russia|ru|OK", kImageParsePending, kBlack, 1,
         L"http://a.test/p|12|5|3|1|2|1|Russia|ru|OK", kBlack},
        {"done, no country, no language", Route::kDownloaded,
         [](ZK_JOB& j) {
             Found(j);
             j.cp = 437;
             j.lang = L"-";
         },
         0, L"http://a.test/p|12 / 5|3 / 1|2|1|||OK", kImageDone, kBlack, 1,
         L"http://a.test/p|12|5|3|1|2|1|||OK", kBlack},
        {"redirected", Route::kRedirected, Found, 0,
         L"http://a.test/p|12 / 5|3 / 1|2|1|||Redirected", kImageRedirected, kGrey, 1,
         L"http://a.test/p|12|5|3|1|2|1||ru|Redirected", kBlueGrey},
        {"failed", Route::kDownloaded, FailedWith(INET_E_RESOURCE_NOT_FOUND), 0,
         L"http://a.test/p|-/-|-/-|2|1|||Host not found/DNS error", kImageFailed, kRed, 2,
         L"http://a.test/p|||||2|1|||Host not found/DNS error", kRed},
        {"failed by a code of no row", Route::kDownloaded, FailedWith(MakeHResult(0x80001234u)), 0,
         L"http://a.test/p|-/-|-/-|2|1|||Failed by unknown reason: 0x80001234", kImageFailed, kRed,
         2, L"http://a.test/p|||||2|1|||Failed by unknown reason: 0x80001234", kRed},
        {"MIME type refused", Route::kDownloaded,
         FailedWith(ZK_E_MIME_NOT_ALLOWED, L"application/pdf"), 0,
         L"http://a.test/p|-/-|-/-|2|1|||MIME protocol not allowed [application/pdf]", kImageFailed,
         kRed, 2, L"http://a.test/p|||||2|1|||MIME protocol not allowed [application/pdf]", kRed},
        {"MIME refused, type unknown", Route::kDownloaded, FailedWith(ZK_E_MIME_NOT_ALLOWED), 0,
         L"http://a.test/p|-/-|-/-|2|1|||MIME protocol not allowed", kImageFailed, kRed, 2,
         L"http://a.test/p|||||2|1|||MIME protocol not allowed", kRed},
        {"skipped this scan", Route::kMarked, nullptr, JOB_SKIPPED_THIS_SCAN,
         L"http://a.test/p|-/-|-/-|2|1|||Marked to skip during this scan", kImageSkipped, kGrey, 3,
         L"http://a.test/p|||||2|1|||Marked to skip during this scan", kRed},
        {"skipped by rule", Route::kDownloaded, FailedWith(JOB_SKIPPED_BY_RULE), 0,
         L"http://a.test/p|-/-|-/-|2|1|||Skipped by rule", kImageSkipped, kGrey, 3,
         L"http://a.test/p|||||2|1|||Skipped by rule", kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeListControl controls[4];
        CZelkQueueBase queue;
        // Each fake control is attached as its own owner to one of the four views.
        for (int view = 0; view < 4; ++view)
            queue.AttachListCtrl(&controls[view], &controls[view], view);
        const std::uint32_t id = Bring(queue, c);

        for (int view = 0; view < 4; ++view) {
            // View 0 holds every item, and an item also appears in the view it was filed in. Any
            // other view has no row 0, so it must give empty cells, no image and black.
            const bool shown = view == 0 || view == c.filedView;
            const Row row = Draw(queue, view, 0);
            EXPECT_EQ(row.cells, shown ? c.cells : L"|||||||") << "view " << view;
            EXPECT_EQ(row.image, shown ? c.image : -1) << "view " << view;
            EXPECT_EQ(queue.GetItemColor(0, view), shown ? c.colour : kBlack) << "view " << view;
        }
        // Row 1 lies past the single item.
        EXPECT_EQ(Draw(queue, 0, 1).cells, L"|||||||") << "past the last row";

        std::unique_ptr<ZK_JOB> job;
        // The export reads a copy fetched by id, not the queue's own item.
        ASSERT_TRUE(queue.GetItemCopy(id, job));
        EXPECT_EQ(Export(job.get()), c.exported);
        EXPECT_EQ(CZelkQueueBase::GetExportColor(*job), c.exportColour);
    }
    EXPECT_EQ(Export(nullptr), L"|||||||||");
    // Written out in its parts: red 0x53, green 0x8E, blue 0xD5.
    EXPECT_EQ(ToRgbColour(kBlueGrey), (RgbColour{0x53, 0x8E, 0xD5}));
}

TEST_F(QueueCellTextTest, DrawingAsksNothingOfAViewWithoutItsWindow)
{
    FakeListControl control;
    CZelkQueueBase queue;
    auto job = std::make_unique<ZK_JOB>();
    job->url = kUrl;
    queue.AddItem(job, JS_WAITING);
    // The view is first attached with a null owner and then with the control as owner. Only the
    // second draw yields text, and its "0|0" comes from depth and dom_dp left unset.
    for (const void* owner :
         {static_cast<const void*>(nullptr), static_cast<const void*>(&control)}) {
        queue.AttachListCtrl(&control, owner, 0);
        EXPECT_EQ(Draw(queue, 0, 0).cells, owner ? L"http://a.test/p|||0|0|||" : L"|||||||");
    }
}

TEST(QueueCellText, LongTextsAreCutToTheRoomWithDots)
{
    // The URL is 14 + 100 = 114 characters, so any room up to 80 cuts it.
    const std::wstring url = L"http://a.test/" + std::wstring(100, L'x');
    const struct
    {
        std::wstring text;
        int room;
        std::wstring shown;
    } cases[] = {
        {url, 260, url.substr(0, 75) + L"..."}, // the room is never above 80
        {url, 80, url.substr(0, 75) + L"..."},
        {std::wstring(78, L'y'), 80, std::wstring(78, L'y')},
        {std::wstring(79, L'y'), 80, std::wstring(75, L'y') + L"..."},
        {L"abcd", 6, L"abcd"},
        {L"abcde", 6, L"a..."},
        {L"abc", 5, L""},
        {L"abc", 0, L""},
        {L"", 80, L""},
    };
    // With room 80, 78 characters fit, while 79 are cut to 75 plus three dots. With room 6, four
    // fit and five become one plus dots. "abc" in room 5 or room 0 shows nothing.
    for (const auto& c : cases)
        EXPECT_EQ(FitQueueCellText(c.text, c.room), c.shown)
            << c.text.size() << " characters in room " << c.room;
}
