// Saves and loads one million queue items and one million result rows, as
// plain files and as entries of a project archive. Prints items per second
// and the peak resident memory of each phase, and the longest a competing
// thread waited for the queue's or the store's lock meanwhile (how long a
// running crawl would be held up by a save).
#include "bench/ResidentMemory.h"
#include "engine/CZelkQueueBase.h"
#include "foundation/CZipContainer.h"
#include "processing/CZelkResultsBase.h"
#include "processing/CZelkSimpleFormula.h"

#include <pugixml.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace {

constexpr int kItems = 1'000'000;
using Clock = std::chrono::steady_clock;

// Resets the peak of the resident set (Linux 4.0 and later).
void ResetPeak()
{
    // Writing "5" resets the resident-set peak (VmHWM) to the current resident size, so each
    // phase's peak is its own; the temporary stream is flushed and closed at the end of this
    // statement, and if the file does not open nothing is reset.
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Reads the "VmHWM:" line, given in kB; atol skips the spaces and stops at " kB". For example,
// "VmHWM:   204800 kB" gives 209715200 bytes.
long PeakBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6) * 1024;
    // Without a VmHWM line the peak reads as 0.
    return 0;
}

// Runs work while another thread keeps taking the lock (through probe) and
// notes its longest wait.
void Phase(const char* name, long count, const std::function<bool()>& work,
           const std::function<void()>& probe)
{
    // done is atomic because the prober reads it while this thread sets it; longestWait is written
    // only by the prober and read after the join.
    std::atomic<bool> done{false};
    double longestWait = 0;
    std::thread prober([&] {
        while (!done) {
            const auto start = Clock::now();
            probe();
            longestWait =
                std::max(longestWait, std::chrono::duration<double>(Clock::now() - start).count());
            // The pause keeps the prober from holding the lock back to back, so it measures waits
            // rather than causing them.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    // The peak is reset only after the prober is running, just before the timed work.
    ResetPeak();
    const auto start = Clock::now();
    const bool ok = work();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // done is set and the prober joined before longestWait is printed, so the printed value is the
    // prober's final one.
    done = true;
    prober.join();
    // Items per second is count over wall-clock seconds: 1,000,000 items in 2.5 s gives 400000.
    std::printf("%-26s %s %6.2f s %10.0f items/s  peak %6.0f MB  longest lock wait %6.1f ms\n",
                name, ok ? "ok  " : "FAIL", seconds, count / seconds, PeakBytes() / 1048576.0,
                longestWait * 1000);
}

} // namespace

int main()
{
    // The process id in the folder name keeps two runs at once from sharing files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zelk-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::wstring queueFile = (folder / "shop" / "Queue.data.xml").wstring();
    const std::wstring storeFile = (folder / "shop" / "EmailAddresses.data.xml").wstring();
    const std::wstring queueArchive = (folder / "queue.zelkz").wstring();
    const std::wstring storeArchive = (folder / "results.zelkz").wstring();

    auto queue = std::make_unique<CZelkQueueBase>();
    queue->Initialize(kItems);
    for (int n = 0; n < kItems; ++n) {
        auto job = std::make_unique<ZK_JOB>();
        // n % 1000 spreads the links over 1000 hosts, and deep cycles through 0 to 4.
        job->url = L"http://shop" + std::to_wstring(n % 1000) + L".example.com/catalogue/item-" +
                   std::to_wstring(n) + L".html";
        job->deep = n % 5;
        queue->AddItem(job, 0);
    }
    CZelkSimpleFormula formula(L"EmailAddresses.Result.Formula");
    std::unique_ptr<CZelkResultsBase, ZelkRelease> store(
        new CZelkResultsBase(L"EmailAddresses", 2));
    pugi::xml_document scheme;
    scheme.load_string(R"(<S><Field name="E-mail"/><Field name="Page" isurl="1"/></S>)");
    store->LoadHeaderFromXml(scheme.first_child(), 0);
    // Index 1 is the second field of the scheme, "Page", the one marked isurl.
    store->SetLinkField(1);
    store->SetFormula(&formula);
    std::vector<ResultRow> rows;
    // Rows carry ids 1 to kItems and go in batches of 10000; 1,000,000 divides evenly, so no part
    // batch is left in rows.
    for (int n = 1; n <= kItems; ++n) {
        rows.push_back({static_cast<std::uint32_t>(n),
                        static_cast<std::uint32_t>(n * 7),
                        {L"contact." + std::to_wstring(n) + L"@example-company.com", L""}});
        if (rows.size() == 10000) {
            store->AddLoadedRows(rows);
            rows.clear();
        }
    }
    std::printf("queue %d items, store %d rows, files in %s\n", queue->GetCount(),
                store->GetRowCount(), folder.c_str());

    const auto queueProbe = [&] {
        std::unique_ptr<ZK_JOB> job;
        queue->GetItemCopy(1, job);
    };
    const auto storeProbe = [&] { store->GetRowCount(); };
    Phase(
        "queue save, plain", kItems, [&] { return queue->SaveQueue(queueFile, nullptr, nullptr); },
        queueProbe);
    Phase(
        "queue save, archive", kItems,
        [&] {
            CZipContainer zip;
            // && stops at the first failure, so a failed Create skips the save and the phase
            // prints FAIL.
            return zip.Create(queueArchive) && queue->SaveQueue(queueFile, nullptr, &zip) &&
                   zip.Close(false);
        },
        queueProbe);
    Phase(
        "results save, plain", kItems,
        [&] { return store->SaveXml(storeFile, nullptr, nullptr) == 0; }, storeProbe);
    Phase(
        "results save, archive", kItems,
        [&] {
            CZipContainer zip;
            return zip.Create(storeArchive) && store->SaveXml(storeFile, nullptr, &zip) == 0 &&
                   zip.Close(false);
        },
        storeProbe);
    // The saved queue is freed before the loads, so its memory is not resident during them.
    queue.reset();

    for (const bool zipped : {false, true}) {
        auto loaded = std::make_unique<CZelkQueueBase>();
        loaded->Initialize(kItems);
        CZipContainer zip;
        // If the archive does not open, the message is printed and the phase still runs.
        if (zipped && !zip.Open(queueArchive))
            std::printf("archive does not open\n");
        const auto probe = [&] {
            std::unique_ptr<ZK_JOB> job;
            loaded->GetItemCopy(1, job);
        };
        Phase(
            zipped ? "queue load, archive" : "queue load, plain", kItems,
            [&] {
                // The load counts as ok only if it returns true and the queue holds exactly kItems
                // items.
                return loaded->LoadQueue(queueFile, nullptr, zipped ? &zip : nullptr,
                                         QueueLoadSwitches::Whole()) &&
                       loaded->GetCount() == kItems;
            },
            probe);
    }
    for (const bool zipped : {false, true}) {
        CZipContainer zip;
        if (zipped && !zip.Open(storeArchive))
            std::printf("archive does not open\n");
        Phase(
            zipped ? "results load, archive" : "results load, plain", kItems,
            [&] {
                // The load goes into the same store the saves used, and passes only with exactly
                // kItems rows afterwards.
                return store->LoadXml(storeFile, nullptr, zipped ? &zip : nullptr) == 0 &&
                       store->GetRowCount() == kItems;
            },
            storeProbe);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
