// Adds one million distinct links to the link queue, hands them all out and
// files them, and prints links per second for each phase and the memory each
// queued link takes (growth of the resident set over the adds / links).
//
// Usage: bench_QueueBench [links] [hosts]   (defaults 1000000 and 1000)
#include "engine/CZelkQueueBase.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

class Phase
{
public:
    explicit Phase(const char* name) : m_name(name), m_start(std::chrono::steady_clock::now()) {}

    void Report(long count) const
    {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - m_start;
        std::printf("%-9s %9ld links in %7.3f s: %11.0f links/s\n", m_name, count, took.count(),
                    count / took.count());
    }

private:
    const char* m_name;
    std::chrono::steady_clock::time_point m_start;
};

} // namespace

int main(int argc, char** argv)
{
    const long links = argc > 1 ? std::atol(argv[1]) : 1000000;
    const long hosts = argc > 2 ? std::atol(argv[2]) : 1000;
    if (links <= 0 || hosts <= 0) {
        std::fprintf(stderr, "usage: %s [links] [hosts]\n", argv[0]);
        return 2;
    }

    CZelkQueueBase queue;
    queue.Initialize(static_cast<std::uint32_t>(links));
    std::vector<std::uint32_t> ids;
    ids.reserve(static_cast<std::size_t>(links));

    const long residentBefore = ResidentBytes();
    {
        Phase phase("add");
        long added = 0;
        for (long i = 0; i < links; ++i) {
            auto job = std::make_unique<ZK_JOB>();
            job->url = L"http://host" + std::to_wstring(i % hosts) + L".example.com/section/page-" +
                       std::to_wstring(i) + L".html";
            job->deep = 1;
            added += queue.AddItem(job, 0) != 0;
        }
        phase.Report(added);
    }
    const long residentAfter = ResidentBytes();

    {
        Phase phase("hand out");
        std::unique_ptr<ZK_JOB> job;
        while (const std::uint32_t id = queue.GetNextAvailableItem(job))
            ids.push_back(id);
        phase.Report(static_cast<long>(ids.size()));
    }
    {
        Phase phase("file");
        for (std::uint32_t id : ids)
            queue.MarkItemStatus(id, CZelkQueueBase::kPhaseDownload, true, false);
        phase.Report(static_cast<long>(ids.size()));
    }

    std::printf("hosts %ld; queued %d, waiting %d after filing\n", hosts, queue.GetCount(),
                queue.GetWaitingCount());
    std::printf("memory per queued link: %.0f bytes (resident set grew %.1f MB)\n",
                static_cast<double>(residentAfter - residentBefore) / links,
                (residentAfter - residentBefore) / 1048576.0);
    return 0;
}
