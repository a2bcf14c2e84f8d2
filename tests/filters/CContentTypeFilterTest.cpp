/*
 * Tests a filter that reads a response's raw header text and decides whether its Content-Type may
 * be downloaded. Three settings drive it: the filter switch, whether unknown types pass, and a
 * string with one letter per known type. The table test loads these settings into a fresh filter
 * for each case, calls IsAllowed, and checks both the answer and the type written back to the
 * caller. A second test shows that a filter that was never loaded allows everything. The last test
 * runs real downloads against a loopback server and reads the outcome from the engine's items.
 */
#include "filters/CContentTypeFilter.h"

#include "engine/DownloadErrors.h"
#include "filters/MimeTypes.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "tests/support/CoreRig.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedAppSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "Y" for the text types and the few others allowed out of the box.
std::wstring DefaultLetters()
{
    // There is one letter per known type, and all of them start out refusing. The 'known type past
    // the letters' case shows that a shorter string refuses the known types beyond its end rather
    // than treating them as unknown.
    std::wstring letters(kMimeTypeCount, L'N');
    for (std::size_t index :
         {6, 20, 24, 77, 78, 93, 94, 98, 140, 141, 207, 211, 213, 220, 235, 243, 438, 439})
        letters[index] = L'Y';
    // The range is inclusive: indices 352 through 405 allow 54 more types.
    for (std::size_t index = 352; index <= 405; ++index)
        letters[index] = L'Y';
    return letters;
}

constexpr wchar_t kUntouched[] = L"untouched";

} // namespace

// Responses against the settings; the type the caller receives.
TEST(CContentTypeFilter, ResponsesBySettings)
{
    const std::wstring defaults = DefaultLetters();
    std::wstring lowerY = defaults;
    // Only this one letter, inside the allowed range, becomes lower-case, and with it text/html is
    // refused. So only an upper-case Y allows.
    lowerY[355] = L'y';
    struct Case
    {
        const char* name;
        bool enabled, unknownAllowed;
        std::wstring letters;
        const wchar_t* headers;
        bool allowed;
        const wchar_t* type;
    };
    // The type comes back lower-cased and without parameters, even when it is refused. A missing
    // or empty type is judged like an unknown one: refused with AllowUnknownMIME off, allowed with
    // it on. In both cases the caller's type is left as it was.
    const Case cases[] = {
        {"html with charset", true, false, defaults,
         L"HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=UTF-8\r\n\r\n", true, L"text/html"},
        {"upper case image", true, true, defaults,
         L"HTTP/1.1 200 OK\r\nCONTENT-TYPE: IMAGE/JPEG\r\n", false, L"image/jpeg"},
        {"unknown type, allowed", true, true, defaults,
         L"HTTP/1.1 200 OK\r\nContent-Type: application/x-made-up\r\n", true,
         L"application/x-made-up"},
        {"unknown type, refused", true, false, defaults,
         L"HTTP/1.1 200 OK\r\nContent-Type: application/x-made-up\r\n", false,
         L"application/x-made-up"},
        {"no type", true, false, defaults, L"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n", false,
         kUntouched},
        {"empty type", true, true, defaults, L"HTTP/1.1 200 OK\r\nContent-Type: ; charset=x\r\n",
         true, kUntouched},
        {"no headers", true, true, defaults, L"", true, kUntouched},
        {"filter off", false, false, L"", L"Content-Type: image/png\r\n", true, kUntouched},
        {"letters empty", true, false, L"", L"Content-Type: text/html\r\n", false, kUntouched},
        {"known type past the letters", true, true, defaults.substr(0, 100),
         L"Content-Type: video/avi\r\n", false, L"video/avi"},
        {"lower-case y refuses", true, true, lowerY, L"Content-Type: text/html\r\n", false,
         L"text/html"},
        {"blanks and leading semicolon", true, false, defaults,
         L"Content-Type:;\t text/plain \t;q=1\r\n", true, L"text/plain"},
        {"space before the colon", true, false, defaults, L"Content-Type : text/css\r\n", true,
         L"text/css"},
        {"bare line feeds", true, false, defaults, L"HTTP/1.1 200 OK\nContent-Type: text/xml\n",
         true, L"text/xml"},
        // Only the line of that name counts, not one that holds the words.
        {"other header with the words", true, true, defaults,
         L"HTTP/1.1 200 OK\r\nX-Original-Content-Type: text/html\r\nContent-Type: image/gif\r\n",
         false, L"image/gif"},
        {"words in a value", true, false, defaults,
         L"HTTP/1.1 200 OK\r\nLink: <a>; rel=\"content-type: text/html\"\r\nContent-Type: "
         L"text/plain\r\n",
         true, L"text/plain"},
        {"words only elsewhere", true, false, defaults,
         L"HTTP/1.1 200 OK\r\nX-Note: content-type: text/html\r\n", false, kUntouched},
        // Only the final response counts: not a proxy's or an interim one.
        {"after a proxy's answer", true, false, defaults,
         L"HTTP/1.1 200 Connection established\r\nContent-Type: text/html\r\n\r\n"
         L"HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\n\r\n",
         false, L"application/zip"},
        {"after an interim answer", true, false, defaults,
         L"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n", true,
         L"text/html"},
    };
    // Each case gets its own settings scope and a new filter, so no case sees another's letters.
    // LoadSettings comes after the three values are set so the filter picks up this case's values.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedAppSettings settings;
        theAppSettings.SetBool(L"EnableMIMEFilter", c.enabled);
        theAppSettings.SetBool(L"AllowUnknownMIME", c.unknownAllowed);
        theAppSettings.SetString(L"MIMEAllowed", c.letters);
        CContentTypeFilter filter;
        filter.LoadSettings();
        // The type is seeded with a marker so the test can tell whether IsAllowed wrote a type at
        // all.
        std::wstring type = kUntouched;
        EXPECT_EQ(filter.IsAllowed(c.headers, type), c.allowed);
        EXPECT_EQ(type, c.type);
    }
}

// Until the first load every response is allowed.
TEST(CContentTypeFilter, AllowsEverythingBeforeTheFirstLoad)
{
    // There is no LoadSettings call, and an image type still passes whatever the stored settings
    // hold.
    CContentTypeFilter filter;
    std::wstring type;
    EXPECT_TRUE(filter.IsAllowed(L"Content-Type: image/png\r\n", type));
}

// Through the engine's real downloads: a refused type ends the download with
// its own code and the type the server named; a header that merely holds the
// words decides nothing.
TEST(CContentTypeFilter, RefusedTypeEndsTheDownloadWithItsCode)
{
    LoopbackServer site;
    site.SetPage("/page", "\n", "text/plain; charset=utf-8");
    site.SetPage("/picture", "PNG", "image/png");
    // The real type is a mixed-case GIF, while another header names HTML. The expected item type
    // is image/gif, so only the Content-Type line decides, and its value is lower-cased.
    site.SetReply(
        "/labelled",
        HttpReply{
            200, {{"Content-Type", "Image/GIF"}, {"X-Original-Content-Type", "text/html"}}, "GIF"});
    CoreRig rig(1, CoreRig::Slots::Real);
    theAppSettings.SetBool(L"EnableMIMEFilter", true);
    theAppSettings.SetBool(L"AllowUnknownMIME", true);
    // These are the same defaults as in the table test: text passes, unknown types pass, and the
    // two image pages are expected to be refused.
    theAppSettings.SetString(L"MIMEAllowed", DefaultLetters());
    const std::wstring page = FromUtf8(site.Url("/page"));
    const std::wstring picture = FromUtf8(site.Url("/picture"));
    const std::wstring labelled = FromUtf8(site.Url("/labelled"));
    rig.AddStart({page, picture, labelled});
    rig.Run();
    ASSERT_TRUE(rig.notes.WaitForNotifications(1));

    const struct
    {
        std::wstring url;
        std::int32_t stat;
        HRESULT err;
        const wchar_t* mime; // null: not looked at
    } cases[] = {
        {page, JS_DONE, S_OK, nullptr},
        {picture, JS_FAILED, ZK_E_MIME_NOT_ALLOWED, L"image/png"},
        {labelled, JS_FAILED, ZK_E_MIME_NOT_ALLOWED, L"image/gif"},
    };
    // A refused type ends the item as failed, with the filter's own error code, and keeps the type
    // the server named. The plain-text page only has to finish; its type is not compared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto item = rig.Item(c.url);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->stat, c.stat);
        EXPECT_EQ(item->err, c.err);
        if (c.mime) {
            EXPECT_EQ(item->mime, c.mime);
        }
    }
}
