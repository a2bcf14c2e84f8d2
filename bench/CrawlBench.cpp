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
#include <httplib.h>

#include <sys/wait.h>
#include <unistd.h>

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

class Site
{
public:
    explicit Site(int pages)
    {
        m_server.new_task_queue = [] { return new httplib::ThreadPool(64); };
        m_server.set_keep_alive_max_count(100000);
        m_server.set_tcp_nodelay(true);
        m_server.Get(R"(/p/(\d+)\.html)", [pages](const httplib::Request& request,
                                                   httplib::Response& response) {
            const int index = std::atoi(request.matches[1].str().c_str());
            if (index < 0 || index >= pages) {
                response.status = 404;
                return;
            }
            response.set_content(PageBody(index, pages), "text/html; charset=utf-8");
        });
        m_port = m_server.bind_to_any_port("127.0.0.2");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~Site()
    {
        m_server.stop();
        m_thread.join();
    }

    bool Ready() const { return m_port > 0; }
    std::string StartUrl() const
    {
        return "http://127.0.0.2:" + std::to_string(m_port) + "/p/0.html";
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

// Runs program with args, its standard output collected; the exit status.
int RunCollecting(const std::vector<std::string>& args, std::string& output)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    char buffer[65536];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Beside(const std::string& program)
{
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    return (self.parent_path() / program).string();
}

void RunCrawl(const Site& site, int threads)
{
    std::string output;
    const int status = RunCollecting(
        {Beside("bench_crawl"), site.StartUrl(), "--threads", std::to_string(threads)}, output);
    const std::size_t lastLine = output.rfind('\n', output.size() > 1 ? output.size() - 2 : 0);
    const std::string summary =
        output.substr(lastLine == std::string::npos ? 0 : lastLine + 1);
    std::printf("crawl    (exit %d): %s", status, summary.empty() ? "no output\n" : summary.c_str());
}

void RunWget2(const Site& site, int threads)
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
    Site site(pages);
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
