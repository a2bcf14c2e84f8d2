// The queue's bulk commands on a large queue: adds one million links spread
// over five hosts (200,000 each), then times deleting every link of one host
// ("All from domain"), skipping one host's links, and rescanning one error
// group over the whole queue. Prints the time of each command in
// milliseconds (processor time of this thread).
//
// Usage: bench_QueueDeleteBench [links] [hosts]   (defaults 1000000 and 5)
#include "engine/CZelkQueueBase.h"
#include "engine/ZK_JOB.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

std::wstring HostUrl(long host)
{
    return L"http://host" + std::to_wstring(host) + L".example.com/";
}

template <class Command> double Milliseconds(Command&& command)
{
    const double start = CpuSeconds();
    command();
    return (CpuSeconds() - start) * 1000.0;
}

} // namespace

int main(int argc, char** argv)
{
    const long links = argc > 1 ? std::atol(argv[1]) : 1000000;
    const long hosts = argc > 2 ? std::atol(argv[2]) : 5;
    CZelkQueueBase queue;
    queue.Initialize(static_cast<std::uint32_t>(links));
    for (long i = 0; i < links; ++i) {
        auto job = std::make_unique<ZK_JOB>();
        job->url = HostUrl(i % hosts) + L"section/page-" + std::to_wstring(i) + L".html";
        job->deep = 1;
        const std::uint32_t id = queue.AddItem(job, 0);
        if (id != 0 && i % 7 == 0)
            queue.MarkItemFailed(id, MakeHResult(0x800C000Bu));
    }
    const int before = queue.GetCount();
    const double deleteMs =
        Milliseconds([&] { queue.ProcessItemsByDomain(HostUrl(0), 1, 1, 0); });
    const int deleted = before - queue.GetCount();
    const double skipMs = Milliseconds(
        [&] { queue.ProcessItemsByDomain(HostUrl(1), 1, 9, MakeHResult(0x800C0503u)); });
    const double rescanMs =
        Milliseconds([&] { queue.ProcessItemsByError(8, MakeHResult(0x800C000Bu)); });
    std::printf("queue of %d links over %ld hosts\n", before, hosts);
    std::printf("delete one host's links (%d): %.1f ms\n", deleted, deleteMs);
    std::printf("skip one host's links: %.1f ms\n", skipMs);
    std::printf("rescan the time-outs of the whole queue: %.1f ms\n", rescanMs);
    return 0;
}
