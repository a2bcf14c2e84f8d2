// Measures the crawl tool beside wget2 on one generated loopback site, in
// the same run: a site of N pages on 127.0.0.2 (each page links to pages
// i + 1, 2i + 1 and 2i + 2, so all are reached from page 0, and holds two
// e-mail addresses, a phone number and two meta tags), crawled once by
// bench_crawl (found beside this program, with its default schemes) and
// once by "wget2 -r". Prints the pages, seconds and pages per second of each.
// The in-process server caps every client near a thousand pages a second, so
// the two figures are no ratio of the tools' speeds; compare with wget2 on a
// real server (nginx) for that.
//
// Usage: bench_CrawlBench [pages] [threads]   (defaults 2000 and 50)
#include "bench/GeneratedSite.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string PageBody(int index, int pages)
{
    const std::string n = std::to_string(index);
    std::string body = "<!DOCTYPE html><html lang=\"en\"><head><title>Page " + n +
                       "</title><meta name=\"description\" content=\"Page " + n +
                       " of the test site\"><meta name=\"keywords\" content=\"test, page" + n +
                       "\"></head><body><h1>Page " + n + "</h1>\n<p>Write to <a href=\"mailto:office" +
                       n + "@example.com\">office" + n + "@example.com</a> or sales" + n +
                       "@example.org.</p>\n<p>Phone: +1 555 " + std::to_string(1000000 + index) +
                       "</p>\n<ul>\n";
    for (int to : {index + 1, 2 * index + 1, 2 * index + 2}) {
        if (to < pages)
            body += "<li><a href=\"/p/" + std::to_string(to) + ".html\">Page " +
                    std::to_string(to) + "</a></li>\n";
    }
    return body + "</ul></body></html>\n";
}

std::string Beside(const std::string& program)
{
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    return (self.parent_path() / program).string();
}

void RunCrawl(const GeneratedSite& site, int threads)
{
    std::string output;
    const int status = RunCollecting(
        {Beside("bench_crawl"), site.StartUrl(), "--threads", std::to_string(threads)}, output);
    const std::size_t lastLine = output.rfind('\n', output.size() > 1 ? output.size() - 2 : 0);
    const std::string summary =
        output.substr(lastLine == std::string::npos ? 0 : lastLine + 1);
    std::printf("crawl    (exit %d): %s", status, summary.empty() ? "no output\n" : summary.c_str());
}

void RunWget2(const GeneratedSite& site, int threads)
{
    char folder[] = "/tmp/zelk-crawl-bench-XXXXXX";
    if (!mkdtemp(folder))
        return;
    std::string output;
    const Clock::time_point start = Clock::now();
    const int status = RunCollecting({"wget2", "--no-config", "-q", "--no-robots", "-r", "-l", "inf",
                                      "--max-threads=" + std::to_string(threads), "-P", folder,
                                      site.StartUrl()},
                                     output);
    const std::chrono::duration<double> took = Clock::now() - start;
    int pages = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        pages += entry.is_regular_file() ? 1 : 0;
    std::filesystem::remove_all(folder);
    std::printf("wget2 -r (exit %d): pages %d\tseconds %.3f\tpages/s %.1f (the server's ceiling)\n",
                status, pages,
                took.count(), took.count() > 0 ? pages / took.count() : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    const int pages = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int threads = argc > 2 ? std::atoi(argv[2]) : 50;
    if (pages <= 0 || threads <= 0 || threads > 50) {
        std::fprintf(stderr, "usage: bench_CrawlBench [pages] [threads 1-50]\n");
        return 2;
    }
    GeneratedSite site(pages, PageBody);
    if (!site.Ready()) {
        std::fprintf(stderr, "bench_CrawlBench: cannot listen on 127.0.0.2\n");
        return 1;
    }
    std::printf("site: %d pages at %s, %d parallel downloads\n", pages, site.StartUrl().c_str(),
                threads);
    std::fflush(stdout);
    RunCrawl(site, threads);
    RunWget2(site, threads);
    return 0;
}
