// Measures the result stores' script filters: how many filter runs a second
// one thread makes (the built-in "page's own domain only" e-mail filter over
// a 20 KB page, each run in a fresh heap as a store runs it), then a crawl of
// a generated loopback site by bench_crawl (found beside this program) with
// a filter on the e-mail store that keeps one domain's addresses, and
// without one: pages per second of each.
//
// Usage: bench_ScriptFilterBench [runs] [pages]   (defaults 2000 and 1000)
#include "bench/GeneratedSite.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "processing/scripting/ScriptHost.h"
#include "processing/scripting/ScriptTemplates.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::wstring OwnDomainFilter()
{
    for (const ScriptTemplate& item : ParseScriptTemplates(DefaultScriptTemplates())) {
        if (item.storeName == L"Email.Result" && item.name.find(L"own domain") != std::wstring::npos)
            return item.script;
    }
    return L"zelk3.Approve();";
}

void MeasureRuns(int runs)
{
    const std::wstring script = OwnDomainFilter();
    std::wstring page = L"<html><body>";
    while (page.size() < 20000)
        page += L"<p>Write to office@example.com or sales@example.org.</p>\n";
    const ResultFields fields[] = {{L"office@example.com"}, {L"sales@example.org"}};
    ScriptActions actions;
    int approved = 0;
    const Clock::time_point start = Clock::now();
    for (int run = 0; run < runs; ++run) {
        ScriptHost host(actions);
        host.SetDocument(page);
        host.SetURL(L"http://www.example.com/contact.html");
        host.SetDataFields(&fields[run % 2]);
        if (host.Run(script) && host.Succeeded() && host.IsApproved())
            ++approved;
    }
    const std::chrono::duration<double> took = Clock::now() - start;
    std::printf("filter runs: %d in %.3f s, %.0f runs/s (%d approved)\n", runs, took.count(),
                took.count() > 0 ? runs / took.count() : 0.0, approved);
}

// Page i links to pages i + 1, 2i + 1 and 2i + 2 and holds addresses of two
// domains.
std::string PageBody(int index, int pages)
{
    const std::string n = std::to_string(index);
    std::string body =
        "<html><body><p>office" + n + "@example.com or sales" + n + "@example.org</p><ul>";
    for (int to : {index + 1, 2 * index + 1, 2 * index + 2}) {
        if (to < pages)
            body += "<li><a href=\"/p/" + std::to_string(to) + ".html\">next</a></li>";
    }
    return body + "</ul></body></html>";
}

// The last line bench_crawl printed (its summary), or why there is none.
std::string RunCrawl(const std::vector<std::string>& args)
{
    std::string output;
    RunCollecting(args, output);
    const std::size_t last = output.rfind('\n', output.size() > 1 ? output.size() - 2 : 0);
    const std::string summary = output.substr(last == std::string::npos ? 0 : last + 1);
    return summary.empty() ? "no output\n" : summary;
}

std::string SettingsFile(const std::filesystem::path& folder, bool withFilter)
{
    theProjectSettings.Clear();
    theProjectSettings.SetBool(L"ScanEmail", true);
    theProjectSettings.SetBool(L"UseJScriptFilter", withFilter);
    theProjectSettings.SetString(
        L"JScriptFilter",
        L"Y\vEmail.Result\v"
        L"if (zelk3.GetEmailDomain(zelk3.DataField(0))=='example.org') zelk3.Approve();");
    const std::filesystem::path path = folder / (withFilter ? "filter.xml" : "plain.xml");
    theProjectSettings.SaveToFile(path.wstring());
    theProjectSettings.Clear();
    return path.string();
}

void MeasureCrawls(int pages)
{
    GeneratedSite site(pages, PageBody);
    if (!site.Ready()) {
        std::fprintf(stderr, "bench_ScriptFilterBench: cannot listen on 127.0.0.2\n");
        return;
    }
    char folder[] = "/tmp/zelk-filter-bench-XXXXXX";
    if (!mkdtemp(folder))
        return;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string crawl = (self.parent_path() / "bench_crawl").string();
    for (bool withFilter : {false, true}) {
        const std::string summary = RunCrawl(
            {crawl, site.StartUrl(), "--settings", SettingsFile(folder, withFilter)});
        std::printf("crawl of %d pages %s: %s", pages,
                    withFilter ? "with the filter   " : "without a filter", summary.c_str());
        std::fflush(stdout);
    }
    std::filesystem::remove_all(folder);
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int pages = argc > 2 ? std::atoi(argv[2]) : 1000;
    if (runs <= 0 || pages <= 0) {
        std::fprintf(stderr, "usage: bench_ScriptFilterBench [runs] [pages]\n");
        return 2;
    }
    MeasureRuns(runs);
    std::fflush(stdout);
    MeasureCrawls(pages);
    return 0;
}
