/*
 * Drives CFileTypeFilter's job decision from four settings: ignore all types, scan only listed
 * types, allow names without an extension, and the two type lists. Each case sets them afresh,
 * loads a new filter and asks AcceptJob about one URL. The cases show how the extension is taken
 * from a link and how "?" in a listed type stands for one character.
 */
#include "filters/CFileTypeFilter.h"

#include "foundation/GlobalSettings.h"
#include "tests/support/ScopedAppSettings.h"

#include <gtest/gtest.h>

namespace {

constexpr wchar_t kDoNotScan[] =
    L"gz tar pak arj r?? a0? a1? z?? ha lha lzh u2c wav mp3 m3u mpeg avi mid midi ra s?m voc "
    L"xm mov jpg jpeg gif bmp dib pic tiff tif psp pcx cdr img psd raw tga exe com bin ovl dat "
    L"pdf txt png xls doc ra ppt wm? bz";

// Each mode becomes three settings in the loop. Because the test uses "mode >= kScanOnly", both
// scan-only modes must stay after kScanOnly in this order.
enum Mode
{
    kOff,
    kDoNotScanMode,
    kScanOnly,
    kScanOnlyNoBareNames,
};

} // namespace

// The registered lists in each mode, on links with and without extensions.
TEST(CFileTypeFilter, ExtensionsByMode)
{
    struct Case
    {
        Mode mode;
        const wchar_t* url;
        bool accepted;
    };
    // Only the last path segment's extension counts, case is ignored and the query is left out. So
    // "dir.jpg/page" passes, "PHOTO.JPG?size=2" does not, and "page.asp?x=a.jpg" passes. An empty
    // URL is refused, while text that is not a URL passes.
    const Case cases[] = {
        {kDoNotScanMode, L"http://a.test/photo.jpg", false},
        {kDoNotScanMode, L"http://a.test/PHOTO.JPG?size=2", false},
        {kDoNotScanMode, L"http://a.test/backup.r01", false},
        {kDoNotScanMode, L"http://a.test/music.wma", false},
        {kDoNotScanMode, L"http://a.test/index.html", true},
        {kDoNotScanMode, L"http://a.test/dir.jpg/page", true},
        {kDoNotScanMode, L"http://a.test/", true},
        {kDoNotScanMode, L"not a url", true},
        {kDoNotScanMode, L"", false},
        {kScanOnly, L"http://a.test/index.html", true},
        {kScanOnly, L"http://a.test/index.htm", true},
        {kScanOnly, L"http://a.test/INDEX.PHP3", true},
        {kScanOnly, L"http://a.test/photo.jpg", false},
        {kScanOnly, L"http://a.test/folder/", true},
        {kScanOnly, L"http://a.test/contact", true},
        {kScanOnly, L"http://a.test/v1.2/contact", true},
        {kScanOnlyNoBareNames, L"http://a.test/contact", false},
        {kScanOnlyNoBareNames, L"http://a.test/page.asp?x=a.jpg", true},
        {kOff, L"http://a.test/photo.jpg", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << testing::PrintToString(c.url));
        ScopedAppSettings settings;
        theAppSettings.SetBool(L"IgnoreType", c.mode == kOff);
        // kScanOnlyNoBareNames also turns on the scan-only list. Only its setting for names
        // without an extension differs, which is why "contact" passes in one mode and not the
        // other.
        theAppSettings.SetBool(L"ScanOnlyType", c.mode >= kScanOnly);
        theAppSettings.SetBool(L"AllowDocumentsWOExt", c.mode != kScanOnlyNoBareNames);
        theAppSettings.SetString(L"DoNotScanTypes", kDoNotScan);
        // The scan-only list is the filter's own default constant, so these cases follow whatever
        // that constant lists.
        theAppSettings.SetString(L"ScanOnlyTypes", CFileTypeFilter::kDefaultScanOnlyTypes);
        CFileTypeFilter filter;
        filter.LoadSettings();
        ZK_JOB job;
        job.url = c.url;
        EXPECT_EQ(filter.AcceptJob(job), c.accepted);
    }
}

// Types may be separated by any white space, line breaks included.
TEST(CFileTypeFilter, TypesSeparatedByAnyBlank)
{
    ScopedAppSettings settings;
    // Tabs, CR LF pairs and runs of spaces all separate types, and leading or trailing blanks add
    // no empty type.
    theAppSettings.SetString(L"DoNotScanTypes", L"\tjpg\r\n\r\npng  gif\n");
    CFileTypeFilter filter;
    filter.LoadSettings();
    for (const wchar_t* url :
         {L"http://a.test/a.jpg", L"http://a.test/a.png", L"http://a.test/a.gif"}) {
        ZK_JOB job;
        job.url = url;
        EXPECT_FALSE(filter.AcceptJob(job)) << testing::PrintToString(url);
    }
}
