// The document rules' cost: one page of 10 million characters without "</body>" holding 20,000
// "<tbody>" under 20 keyword formulas over the title, meta, head, body and
// document scopes; 200,000 replacements in as long a text; and pages per
// second through the replacement, pre-processing and keyword rules with 20
// rules each, on 1 and 8 threads.
//
//   bench_KeywordsBench [pages-seconds]
#include "engine/ZK_JOB.h"
#include "filters/CKeywordsFilter.h"
#include "filters/CReplaceContentFilter.h"
#include "filters/CSpamTrapFilter.h"
#include "foundation/GlobalSettings.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Builds a page of at least 10,000,000 characters: 20,000 identical tbody rows, then paragraphs of
// 100 x's until the size reaches the limit.
std::wstring TablePage()
{
    std::wstring page = L"<html><head><title>Tables</title><meta name=\"a\" content=\"b\">"
                        L"</head><body>";
    const std::wstring row = L"<tbody><tr><td>cell text of the table</td></tr></tbody>\n";
    for (int i = 0; i < 20000; ++i)
        page += row;
    const std::wstring filler(100, L'x');
    while (page.size() < 10'000'000)
        page += L"<p>" + filler + L"</p>\n";
    return page; // cut short: no closing body tag
}

// One formula per line, then a tab and a number that cycles 2 to 6, the scopes the printed label
// names; i = 7 gives 2 + 7 % 5 = 4.
std::wstring KeywordList(int formulas)
{
    std::wstring list;
    for (int i = 0; i < formulas; ++i)
        list +=
            L"(word" + std::to_wstring(i) + L"|cell)&text\t" + std::to_wstring(2 + i % 5) + L"\n";
    return list;
}

// Writes count rules of each kind into the global settings; the filters read them only when their
// LoadSettings runs, so this must come before those calls, as it does in main.
void LoadRules(int count)
{
    std::wstring replacements, spam;
    for (int i = 0; i < count; ++i) {
        replacements += L"*\tfoo" + std::to_wstring(i) + L"\tbar\t \tY\n";
        spam += L"r" + std::to_wstring(i) + L"\tN\tcasino" + std::to_wstring(i) + L"|poker\t" +
                std::to_wstring(2 + i % 5) + L"\t0\tY\tY\n";
    }
    theAppSettings.SetBool(L"UseReplacement", true);
    theAppSettings.SetString(L"ReplacementList", replacements);
    theAppSettings.SetString(L"SpamTrapSettings", spam);
    theProjectSettings.SetBool(L"UseKeywordsFilter", true);
    theProjectSettings.SetString(L"KeywordsList", KeywordList(count));
    theProjectSettings.SetNumber(L"KeywordsActionLinks", 0);
}

// Every paragraph contains foo3, one of the words LoadRules writes into the replacement list.
std::wstring OrdinaryPage()
{
    std::wstring page = L"<html><head><title>A shop</title><meta name=\"d\" content=\"shop\">"
                        L"</head><body>";
    for (int i = 0; i < 200; ++i)
        page += L"<p>Some text of paragraph " + std::to_wstring(i) + L", foo3 and more.</p>\n";
    return page + L"</body></html>";
}

// Runs the given number of workers for the given seconds over one shared page and returns pages
// finished per elapsed second; all threads call the same three filter objects at once.
double PagesPerSecond(int threads, double seconds, const CReplaceContentFilter& replace,
                      const CSpamTrapFilter& spam, const CKeywordsFilter& keywords)
{
    const std::wstring page = OrdinaryPage();
    std::atomic<long> pages{0};
    std::vector<std::thread> workers;
    const auto start = Clock::now();
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            ZK_JOB item;
            item.url = L"http://shop.test/page.html";
            // The clock is checked before each page, so a page begun just before the limit still
            // counts, and the run lasts slightly longer than seconds.
            while (Seconds(start) < seconds) {
                std::wstring rewritten;
                // When Apply reports a rewrite, the spam check reads rewritten; otherwise it reads
                // the original page.
                const std::wstring& text = replace.Apply(page, item, rewritten) ? rewritten : page;
                std::int32_t action = 0;
                bool links = true, results = true;
                // The keyword rules run only when the spam check returns false, and they are given
                // the original page, not the rewritten text.
                if (!spam.Check(text, item.url, action))
                    keywords.CheckDocument(page, item, links, results);
                ++pages;
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    // The time is read after every join, so it includes thread start-up and each worker's last
    // page.
    return static_cast<double>(pages) / Seconds(start);
}

} // namespace

int main(int argc, char** argv)
{
    // atof gives 0 for a non-number, which makes every worker stop before its first page, so 0
    // pages per second is printed.
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;

    theProjectSettings.SetBool(L"UseKeywordsFilter", true);
    theProjectSettings.SetString(L"KeywordsList", KeywordList(20));
    CKeywordsFilter keywords;
    keywords.LoadSettings();
    const std::wstring tables = TablePage();
    ZK_JOB item;
    item.url = L"http://tables.test/";
    auto start = Clock::now();
    bool links = true, results = true;
    keywords.CheckDocument(tables, item, links, results);
    std::printf("10 M character page without </body>, 20,000 <tbody>, 20 formulas on scopes 2-6: "
                "%.3f s\n",
                Seconds(start));

    std::wstring text;
    // "name [at] site.de " is 18 characters plus 32 y's, 50 in all, so 200,000 chunks make
    // 10,000,000 characters; the size is printed after ReplaceOne, so it shows any shrinking.
    const std::wstring chunk = L"name [at] site.de " + std::wstring(32, L'y');
    for (int i = 0; i < 200000; ++i)
        text += chunk;
    start = Clock::now();
    CReplaceContentFilter::ReplaceOne(text, L" [AT] ", L"@");
    std::printf("200,000 replacements in %.1f million characters: %.3f s\n",
                static_cast<double>(text.size()) / 1e6, Seconds(start));

    // LoadRules rewrites the keyword list too, so keywords.LoadSettings runs again below; all
    // three filters then hold 20 rules.
    LoadRules(20);
    CReplaceContentFilter replace;
    CSpamTrapFilter spam;
    replace.LoadSettings();
    spam.LoadSettings();
    keywords.LoadSettings();
    // OrdinaryPage is built again only to print its size, counted in wchar_t bytes.
    for (int threads : {1, 8})
        std::printf("pages (%zu KB) per second through the three rule sets, 20 rules each, "
                    "%d thread(s): %.0f\n",
                    OrdinaryPage().size() * sizeof(wchar_t) / 1024, threads,
                    PagesPerSecond(threads, seconds, replace, spam, keywords));
    return 0;
}
