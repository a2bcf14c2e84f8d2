// Throughput of the keyword search's text work: paging formulas evaluated
// per second (a short paging formula and a long OR-list of the kind keyword
// rules write), and result pages turned into link pages per second (a
// result page of about 200 KB with 100 results, read by a shipped engine).
//
//   bench_SearchBench [seconds-per-figure]
//
// Each figure runs for about one second unless a duration is given.
#include "filters/CSearchEngines.h"
#include "filters/FormulaEvaluator.h"
#include "foundation/BuiltinResources.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Runs work until the duration has passed; calls per second.
double PerSecond(double seconds, const std::function<void()>& work)
{
    long calls = 0;
    const auto start = Clock::now();
    double elapsed = 0;
    while (elapsed < seconds) {
        for (int i = 0; i < 16; ++i)
            work();
        calls += 16;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return static_cast<double>(calls) / elapsed;
}

std::string OrList(int terms)
{
    std::string formula = "0";
    for (int i = 1; i < terms; ++i)
        formula += i % 3 ? "|0" : "|(1&!1)";
    return formula;
}

// A Mojeek-shaped result page of about 200 KB.
std::wstring ResultPage()
{
    std::wstring page = L"<!DOCTYPE html><html><head><title>r</title></head><body>"
                        L"<ul class=\"results-standard\">";
    const std::wstring filler(1900, L'x');
    for (int i = 0; i < 100; ++i) {
        const std::wstring url = L"https://site" + std::to_wstring(i) + L".example/page?id=" +
                                 std::to_wstring(i) + L"&amp;lang=en";
        page += L"<li><a class=\"ob\" href=\"" + url + L"\"><p class=\"i\">" + url +
                L"</p></a><h2><a class=\"title\" href=\"" + url +
                L"\">Title</a></h2><p class=\"s\">" + filler + L"</p></li>\n";
    }
    return page + L"</ul></body></html>";
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 1.0;

    double value = 0;
    const std::string paging = "(%%f/10+1)*10-x^2/x";
    std::printf("formula %-28s %12.0f evaluations/s\n", "paging (19 chars)",
                PerSecond(seconds, [&] {
                    std::string text = paging;
                    EvaluateFormula(text.data(), 20, value);
                }));
    const std::string orList = OrList(2000);
    std::printf("formula %-28s %12.0f evaluations/s\n", "OR-list (2,000 terms)",
                PerSecond(seconds, [&] {
                    std::string text = orList;
                    EvaluateFormula(text.data(), 0, value);
                }));

    CSearchEngines engines;
    const auto shipped = FindBuiltinResource("Engines.xml");
    if (!shipped || !engines.LoadXml(*shipped)) {
        std::fprintf(stderr, "no shipped engines\n");
        return 1;
    }
    const std::wstring start = engines.BuildStartUrl(1000, L"acme widgets");
    const std::wstring request = engines.BuildRequestUrl(start);
    const std::wstring page = ResultPage();
    std::size_t listed = 0;
    const double pages =
        PerSecond(seconds, [&] { listed = engines.BuildResultPage(start, page, request).size(); });
    std::printf("result page %zu KB -> %zu chars       %12.1f pages/s (%.1f MB/s)\n",
                page.size() / 1024, listed, pages, pages * page.size() / 1e6);
    return 0;
}
