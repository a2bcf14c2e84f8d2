/*
 * Checks that QueueStoredJob gives back a ZK_JOB's fields through ToJob and CopyTo, and answers
 * URL queries (text, emptiness, equality). A language change must leave the other texts intact.
 * JobWithTexts fills every number with a fixed, distinct value and takes the four texts.
 * ExpectSame compares each field. The test stores one job for each text set, checks it, copies it
 * over a job holding other texts, then relabels it.
 */
#include "engine/QueueStoredJob.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fields get values unlike their defaults, including a negative dom and ids with high bits set, so
// a field that reads back wrong shows up.
ZK_JOB JobWithTexts(std::wstring url, std::wstring ref, std::wstring lang, std::wstring mime)
{
    ZK_JOB job;
    job.parent = 7;
    job.dom = -3;
    job.id = 0x12345678u;
    job.dom_id = 0x9ABCDEF0u;
    job.sz = 8192;
    job.stat = JS_FAILED;
    job.deep = 4;
    job.dom_dp = 2;
    job.err = JOB_SKIPPED_BY_RULE;
    job.i_res = 11;
    job.i_ures = 12;
    job.i_lnk = 13;
    job.i_ulnk = 14;
    job.retr = 3;
    job.cp = 1251;
    job.proxy_index = JOB_PROXY_MISSING;
    job.parse_pending = 1;
    job.url = std::move(url);
    job.ref = std::move(ref);
    job.lang = std::move(lang);
    job.mime = std::move(mime);
    return job;
}

void ExpectSame(const ZK_JOB& a, const ZK_JOB& b)
{
    EXPECT_EQ(a.parent, b.parent);
    EXPECT_EQ(a.dom, b.dom);
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.dom_id, b.dom_id);
    EXPECT_EQ(a.sz, b.sz);
    EXPECT_EQ(a.stat, b.stat);
    EXPECT_EQ(a.deep, b.deep);
    EXPECT_EQ(a.dom_dp, b.dom_dp);
    EXPECT_EQ(a.err, b.err);
    EXPECT_EQ(a.i_res, b.i_res);
    EXPECT_EQ(a.i_ures, b.i_ures);
    EXPECT_EQ(a.i_lnk, b.i_lnk);
    EXPECT_EQ(a.i_ulnk, b.i_ulnk);
    EXPECT_EQ(a.retr, b.retr);
    EXPECT_EQ(a.cp, b.cp);
    EXPECT_EQ(a.proxy_index, b.proxy_index);
    EXPECT_EQ(a.parse_pending, b.parse_pending);
    EXPECT_EQ(a.url, b.url);
    EXPECT_EQ(a.ref, b.ref);
    EXPECT_EQ(a.lang, b.lang);
    EXPECT_EQ(a.mime, b.mime);
}

} // namespace

// Every number and text reads back as given, whether the texts fit a byte a
// character or not (a lone surrogate, a value past Unicode and a negative one
// included), and the URL compares equal only to itself.
TEST(QueueStoredJob, ReadsBackWhatItWasGiven)
{
    // Code points beyond 0x10FFFF and a negative wchar_t. Together with the lone 0xD800 surrogate
    // below, these cover values that are not valid Unicode.
    const std::wstring beyond(1, static_cast<wchar_t>(0x110000));
    const std::wstring negative(1, static_cast<wchar_t>(-5));
    const std::vector<ZK_JOB> jobs = {
        JobWithTexts(L"", L"", L"", L""),
        JobWithTexts(L"http://a.test/p?q=1", L"", L"", L""),
        JobWithTexts(L"http://a.test/p", L"http://a.test/", L"en", L"text/html"),
        JobWithTexts(L"", L"http://a.test/", L"", L"text/html"),
        JobWithTexts(L"http://a.test/caf\u00e9\u00ff", L"\u00a0", L"fr", L""),
        JobWithTexts(L"http://a.test/p", L"http://\u0430.test/", L"ru", L"text/html"),
        JobWithTexts(L"http://a.test/\U0001F600", L"", L"", L""),
        JobWithTexts(L"http://a.test/" + std::wstring(1, static_cast<wchar_t>(0xD800)), L"", L"",
                     L""),
        JobWithTexts(L"http://a.test/" + beyond + negative, L"", L"", L""),
        JobWithTexts(std::wstring(70000, L'x'), L"", L"", L""),
    };
    for (const ZK_JOB& job : jobs) {
        // Only the first 40 characters go into the trace, so the 70000-character case stays
        // readable.
        SCOPED_TRACE(testing::PrintToString(job.url.substr(0, 40)));
        QueueStoredJob stored;
        stored.Assign(job);
        ExpectSame(stored.ToJob(), job);
        EXPECT_EQ(stored.Url(), job.url);
        EXPECT_EQ(stored.UrlIsEmpty(), job.url.empty());
        EXPECT_TRUE(stored.UrlEquals(job.url));
        EXPECT_FALSE(stored.UrlEquals(job.url + L"x"));
        if (!job.url.empty()) {
            std::wstring changed = job.url;
            // Only the last character changes, so equality cannot rest on length or on a matching
            // prefix.
            changed.back() = changed.back() == L'y' ? L'z' : L'y';
            EXPECT_FALSE(stored.UrlEquals(changed));
        }

        // A copy into a job holding other texts takes the stored ones.
        ZK_JOB copy = JobWithTexts(L"http://other.test/long/path", L"r", L"de", L"x/y");
        // The target already holds different non-empty texts, and all of them must be replaced.
        stored.CopyTo(copy);
        ExpectSame(copy, job);

        // A new language keeps the other texts.
        ZK_JOB relabelled = job;
        relabelled.lang = L"\u65e5\u672c";
        stored.SetLanguage(relabelled.lang);
        ExpectSame(stored.ToJob(), relabelled);
        relabelled.lang.clear();
        // Setting an empty language must also leave the other texts untouched.
        stored.SetLanguage(L"");
        ExpectSame(stored.ToJob(), relabelled);
    }
}
