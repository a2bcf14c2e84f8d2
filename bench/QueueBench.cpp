// Adds one million distinct links to the link queue, then hands them out and
// files them as fifty download slots would (at most fifty in work, the oldest
// filed first), and prints links per second for each phase and the memory
// each queued link takes (growth of the resident set over the adds / links),
// and how much of it is the URL's own characters.
//
// It runs twice, each in a child process, and prints the figures side by side: on a bare queue
// whose filters pass everything, and with the queue's filters on: every added link checked by the
// file types and the black list (default lists), request windows and thread limits per host, two
// jobs in work per domain, proxies handed out in turn. The request limit is set high enough that
// the windows count every request without making the run wait for the clock. The window is 0
// seconds by default: every request is counted and expires within the millisecond, so the live
// requests stay as few as in a real crawl (some thousands); a longer window at this rate keeps
// hundreds of thousands live. Rates are per second of this thread's processor time.
//
// Usage: bench_QueueBench [links] [hosts] [window seconds]
//        (defaults 1000000, 1000 and 0)
#include "bench/ResidentMemory.h"
#include "engine/CZelkQueueBase.h"
#include "engine/QueueFilters.h"
#include "filters/CBlackListFilter.h"
#include "filters/CFileTypeFilter.h"
#include "foundation/GlobalSettings.h"

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

namespace {

constexpr std::size_t kSlots = 50;

// Processor time of this thread, so that other programs on a shared machine
// disturb the figures less than with wall-clock time.
double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

// The URL of link i in one allocation, as a parser's link is built, so the
// add figure is the queue's and not the number formatting's.
std::wstring LinkUrl(long i, long hosts)
{
    const auto appendNumber = [](std::wstring& text, long number) {
        wchar_t digits[24];
        wchar_t* end = digits + 24;
        wchar_t* at = end;
        do
            *--at = static_cast<wchar_t>(L'0' + number % 10);
        while ((number /= 10) != 0);
        text.append(at, end);
    };
    std::wstring url;
    url.reserve(64);
    url += L"http://host";
    appendNumber(url, i % hosts);
    url += L".example.com/section/page-";
    appendNumber(url, i);
    url += L".html";
    return url;
}

// Filters that let everything pass and count nothing.
class PassingFilters : public QueueFilters
{
public:
    bool IsBlockedUrl(const std::wstring&) override { return false; }
    bool IsIgnoredUrl(const std::wstring&) override { return false; }
    int CheckQueueLinkRule(const std::wstring&) override { return kRuleNone; }
    void SetDomainState(std::uint32_t, int) override {}
    void CountDocument(std::uint32_t) override {}
    bool AddToIgnoreList(const std::wstring&, std::uint32_t, int) override { return false; }
    bool AddToBlockList(const std::wstring&, std::uint32_t, int) override { return false; }
    bool CheckLink(const ZK_JOB*, ZK_JOB&) override { return true; }
    bool IsHeld(const ZK_JOB&, int&) override { return false; }
    void OnJobStarted(const ZK_JOB&) override {}
    void OnJobFinished(std::uint32_t) override {}
    void Reset() override {}
    void Reload() override {}
    std::wstring ProxyString(int) override { return {}; }
    int AssignProxy() override { return JOB_NO_PROXY; }
};

void SwitchFiltersOn(long windowSeconds)
{
    theAppSettings.SetBool(L"UseAntispam", true);
    theAppSettings.SetString(L"AntiSpamList",
                             L"< default >\t1000000\t" + std::to_wstring(windowSeconds) + L"\t2");
    theAppSettings.SetBool(L"DLAlgoritm2", true);
    theAppSettings.SetNumber(L"ThreadsPerDomain", 2);
    theAppSettings.SetNumber(L"DomainLevel", 0);
    theAppSettings.SetBool(L"UseBlacklistContains", true);
    theAppSettings.SetString(L"BlackListContains", CBlackListFilter::kDefaultBlackList);
    theAppSettings.SetBool(L"NoDirectLinksSearch", true);
    theAppSettings.SetBool(L"ScanOnlyType", true);
    theAppSettings.SetBool(L"AllowDocumentsWOExt", true);
    theAppSettings.SetString(L"ScanOnlyTypes", CFileTypeFilter::kDefaultScanOnlyTypes);
    theAppSettings.SetBool(L"CustomProxy", true);
    theAppSettings.SetString(L"ProxyList", L"proxy1.test:8080\nproxy2.test:8080\nproxy3.test:8080");
    theAppSettings.SetBool(L"ProxyOnly", true);
    // Limits far above what the run reaches, and a queue-link rule that every
    // link is checked against and none matches.
    theProjectSettings.SetBool(L"DPL_UseLimit", true);
    theProjectSettings.SetNumber(L"DPL_Limit", 10);
    theProjectSettings.SetBool(L"DPD_UseLimit", true);
    theProjectSettings.SetNumber(L"DPD_Limit", 10);
    theProjectSettings.SetBool(L"DPD_UseDocumentPerDomainLimit", true);
    theProjectSettings.SetNumber(L"DPD_DocumentPerDomainLimit", 1000000000);
    theProjectSettings.SetBool(L"UseQueueLinksFilter", true);
    theProjectSettings.SetString(L"QueueLinksFilter", L"never\t*\tY\tnowhere-to-be-found\t0\t5\n");
}

struct Figures
{
    double addRate = 0;
    double workRate = 0;
    double bytesPerLink = 0;
    double urlBytesPerLink = 0; // the URL's characters as stored: a byte each (ASCII)
    long handedOut = 0;
    int waitingAfter = 0;
};

Figures Run(std::unique_ptr<QueueFilters> filters, long links, long hosts)
{
    Figures figures;
    CZelkQueueBase queue(std::move(filters));
    queue.Initialize(static_cast<std::uint32_t>(links));
    queue.ReloadFilters();

    const long residentBefore = ResidentBytes();
    double start = CpuSeconds();
    long added = 0;
    double urlBytes = 0;
    for (long i = 0; i < links; ++i) {
        auto job = std::make_unique<ZK_JOB>();
        job->url = LinkUrl(i, hosts);
        job->deep = 1;
        const double stored = static_cast<double>(job->url.size());
        if (queue.CheckLinkFilters(nullptr, *job) && queue.AddItem(job, 0) != 0) {
            ++added;
            urlBytes += stored;
        }
    }
    figures.urlBytesPerLink = added > 0 ? urlBytes / added : 0;
    figures.addRate = added / (CpuSeconds() - start);
    figures.bytesPerLink = static_cast<double>(ResidentBytes() - residentBefore) / links;

    start = CpuSeconds();
    std::deque<std::uint32_t> inWork;
    std::unique_ptr<ZK_JOB> job;
    while (true) {
        while (inWork.size() < kSlots) {
            const std::uint32_t id = queue.GetNextAvailableItem(job);
            if (id == 0)
                break;
            inWork.push_back(id);
            ++figures.handedOut;
        }
        if (inWork.empty())
            break;
        queue.MarkItemStatus(inWork.front(), CZelkQueueBase::kPhaseDownload, true, false);
        inWork.pop_front();
    }
    figures.workRate = figures.handedOut / (CpuSeconds() - start);
    figures.waitingAfter = queue.GetWaitingCount();
    return figures;
}

// Runs the benchmark in a child process, so each configuration starts with a
// fresh heap and its memory figure is its own.
Figures RunApart(bool filtersOn, long links, long hosts, long windowSeconds)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        if (filtersOn)
            SwitchFiltersOn(windowSeconds);
        const Figures figures =
            Run(filtersOn ? std::make_unique<QueueFilters>() : std::make_unique<PassingFilters>(),
                links, hosts);
        const bool written = write(pipeEnds[1], &figures, sizeof figures) == sizeof figures;
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    Figures figures;
    if (child < 0 || read(pipeEnds[0], &figures, sizeof figures) != sizeof figures)
        figures = Figures();
    close(pipeEnds[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    const long links = argc > 1 ? std::atol(argv[1]) : 1000000;
    const long hosts = argc > 2 ? std::atol(argv[2]) : 1000;
    const long windowSeconds = argc > 3 ? std::atol(argv[3]) : 0;
    if (links <= 0 || hosts <= 0 || windowSeconds < 0) {
        std::fprintf(stderr, "usage: %s [links] [hosts] [window seconds]\n", argv[0]);
        return 2;
    }

    const Figures bare = RunApart(false, links, hosts, windowSeconds);
    const Figures filtered = RunApart(true, links, hosts, windowSeconds);

    std::printf("%ld links on %ld hosts, at most %zu in work, request window %ld s\n", links, hosts,
                kSlots, windowSeconds);
    std::printf("%-26s %14s %14s %7s\n", "", "bare queue", "filters on", "ratio");
    std::printf("%-26s %14.0f %14.0f %7.2f\n", "add, links/s", bare.addRate, filtered.addRate,
                bare.addRate / filtered.addRate);
    std::printf("%-26s %14.0f %14.0f %7.2f\n", "hand out and file, links/s", bare.workRate,
                filtered.workRate, bare.workRate / filtered.workRate);
    std::printf("%-26s %14.0f %14.0f\n", "memory per link, bytes", bare.bytesPerLink,
                filtered.bytesPerLink);
    std::printf("%-26s %14.0f %14.0f\n", "  of it the URL's chars", bare.urlBytesPerLink,
                filtered.urlBytesPerLink);
    std::printf("%-26s %14ld %14ld\n", "handed out", bare.handedOut, filtered.handedOut);
    std::printf("%-26s %14d %14d\n", "waiting after filing", bare.waitingAfter,
                filtered.waitingAfter);
    return 0;
}
