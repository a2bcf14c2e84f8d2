// Downloads small pages from a loopback web server: through the engine (a
// run of the core with its download slots, the pages as start items), with
// download objects driven directly, and with wget2 (as many threads) from the
// same server. Prints pages per second for each. The in-process server caps
// every client near a thousand pages a second, so wget2's figure shows that
// ceiling, and no ratio to it is printed: compare with wget2 on a real server
// (nginx) for that.
//
// Usage: bench_DownloadBench [pages] [parallel]   (defaults 5000 and 50)
#include "bench/RunEndListener.h"
#include "engine/CTransportIMoniker.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "engine/EngineNotify.h"
#include "engine/FileDownload.h"
#include "foundation/GlobalSettings.h"
#include "processing/CZelkParserBase.h"
#include "foundation/TextCodec.h"
#include "platform/Waitable.h"

#include <httplib.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string PageBody(int index)
{
    std::string body = "<html><head><title>Page " + std::to_string(index) + "</title></head><body>";
    for (int line = 0; line < 20; ++line)
        body += "<p>Contact sales" + std::to_string(line) + "@example.com or call +1 555 0100 " +
                std::to_string(index) + "</p>\n";
    return body + "</body></html>\n";
}

class Site
{
public:
    Site()
    {
        m_server.new_task_queue = [] { return new httplib::ThreadPool(64); };
        m_server.set_keep_alive_max_count(100000);
        // As production servers do; otherwise each answer's second write
        // waits for the client's delayed acknowledgement.
        m_server.set_tcp_nodelay(true);
        m_server.Get(R"(/p/(\d+)\.html)", [](const httplib::Request& request,
                                              httplib::Response& response) {
            response.set_content(PageBody(std::atoi(request.matches[1].str().c_str())),
                                 "text/html; charset=utf-8");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    ~Site()
    {
        m_server.stop();
        m_thread.join();
    }
    std::string Url(int index) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + "/p/" + std::to_string(index) +
               ".html";
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

// Download objects that each start the next page as their last one ends.
class Crawl
{
public:
    Crawl(const Site& site, int pages) : m_site(site), m_pages(pages) {}

    double Run(int parallel)
    {
        std::vector<std::unique_ptr<Worker>> workers;
        for (int i = 0; i < parallel; ++i) {
            workers.push_back(std::make_unique<Worker>(Worker{this, new FileDownload}));
            workers.back()->download->SetCallback(&Crawl::Callback, workers.back().get());
        }
        const Clock::time_point start = Clock::now();
        for (const auto& worker : workers)
            StartNext(*worker->download);
        m_allDone.Wait();
        const std::chrono::duration<double> took = Clock::now() - start;
        for (const auto& worker : workers) {
            platform::Event gone(platform::Event::ResetMode::Manual);
            worker->download->SafeRelease(&gone);
            gone.Wait();
        }
        return took.count();
    }
    int Failures() const { return m_failures; }
    long long Bytes() const { return m_bytes; }

private:
    struct Worker
    {
        Crawl* crawl;
        FileDownload* download;
    };

    // On the download thread: the page ended; the next one starts at once.
    static void Callback(void* context, std::uint32_t code, void* /*data*/)
    {
        if (code != FD_CODE_FINISHED)
            return;
        auto* worker = static_cast<Worker*>(context);
        Crawl& crawl = *worker->crawl;
        if (Failed(worker->download->GetResult()))
            ++crawl.m_failures;
        crawl.m_bytes += static_cast<long long>(worker->download->GetDataSize());
        if (crawl.m_done.fetch_add(1) + 1 == crawl.m_pages)
            crawl.m_allDone.Set();
        crawl.StartNext(*worker->download);
    }

    void StartNext(FileDownload& download)
    {
        const int index = m_next.fetch_add(1);
        if (index < m_pages && Failed(download.StartLoad(FromUtf8(m_site.Url(index)), {}, {}, {},
                                                         {}, true))) {
            ++m_failures;
            if (m_done.fetch_add(1) + 1 == m_pages)
                m_allDone.Set();
        }
    }

    const Site& m_site;
    const int m_pages;
    std::atomic<int> m_next{0};
    std::atomic<int> m_done{0};
    std::atomic<int> m_failures{0};
    std::atomic<long long> m_bytes{0};
    platform::Event m_allDone{platform::Event::ResetMode::Manual};
};

// The project's parser in the engine run: counts the pages it is given.
class CountingParser : public CZelkParserBase
{
public:
    CountingParser() : CZelkParserBase(L"Counting") {}

    void ParsePage(ZK_JOB&, const PageToParse&, bool&, bool&, const std::atomic<int>*) override
    {
        ++pages;
    }

    std::atomic<int> pages{0};

protected:
    ~CountingParser() override = default;
};

// Seconds for a run of the engine over the pages as start items, parallel
// slots at once; each page is handed to a parser that only counts it.
double RunEngine(const Site& site, int pages, int parallel, int& parsed)
{
    theAppSettings.SetNumber(L"MaxThreads", parallel);
    theAppSettings.SetNumber(L"DLTimeout", 30);
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_STOPPED);
    RunEndListener listener;
    CZelkQueueBase queue;
    std::unique_ptr<CountingParser, ZelkRelease> parser(new CountingParser);
    CZelkMainCore core(queue, [&queue](int) {
        return CTransportIMoniker::CreateOwned(L"Moniker", &queue);
    });
    core.AddParser(parser.get());
    core.SetMainWindow(true);
    for (int i = 0; i < pages; ++i) {
        auto item = std::make_unique<ZK_JOB>();
        item->url = FromUtf8(site.Url(i));
        queue.AddItem(item, JS_WAITING);
    }
    const double seconds = listener.RunToEnd(core);
    parsed = parser->pages;
    return seconds;
}

// Seconds wget2 takes for the pages, or a negative value when it failed.
double RunWget2(const Site& site, int pages, int parallel)
{
    char listPath[] = "/tmp/zelk-bench-urls-XXXXXX";
    const int fd = mkstemp(listPath);
    if (fd < 0)
        return -1;
    close(fd);
    {
        std::ofstream list(listPath);
        for (int i = 0; i < pages; ++i)
            list << site.Url(i) << '\n';
    }
    const std::string threads = "--max-threads=" + std::to_string(parallel);
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execlp("wget2", "wget2", "--no-config", "-q", "--no-robots", threads.c_str(), "-i",
               listPath, "-O", "/dev/null", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const std::chrono::duration<double> took = Clock::now() - start;
    unlink(listPath);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took.count() : -1;
}

} // namespace

int main(int argc, char** argv)
{
    const int pages = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int parallel = argc > 2 ? std::atoi(argv[2]) : 50;
    if (pages <= 0 || parallel <= 0) {
        std::fprintf(stderr, "usage: %s [pages] [parallel]\n", argv[0]);
        return 2;
    }
    Site site;
    // One short warm-up round so both runs meet a server that is up to speed.
    Crawl(site, parallel).Run(parallel);

    int parsed = 0;
    const double engine = RunEngine(site, pages, parallel, parsed);
    std::printf("engine, %d slots:        %7.3f s, %7.0f pages/s (%d pages parsed)\n", parallel,
                engine, pages / engine, parsed);

    Crawl crawl(site, pages);
    const double objects = crawl.Run(parallel);
    std::printf("%d download objects:     %7.3f s, %7.0f pages/s (%d failed, %lld bytes)\n",
                parallel, objects, pages / objects, crawl.Failures(), crawl.Bytes());

    const double theirs = RunWget2(site, pages, parallel);
    if (theirs < 0) {
        std::printf("wget2 did not run or failed\n");
        return 1;
    }
    std::printf("wget2, %d threads:       %7.3f s, %7.0f pages/s (the server's ceiling)\n",
                parallel, theirs,
                pages / theirs);
    return 0;
}
