// Saves and loads a project of 1,000,000 queue items and 1,000,000 e-mail
// results through the main window, as "Save project as" and "Open project"
// do, and prints the seconds of each and the longest time the window's event
// loop went without running (the largest gap between ticks of a 5 ms timer).
// Run under a display: xvfb-run -a bench_ProjectSaveBench [items]. Built
// where the tests are: it starts the program as they do.
#include "app/CZELK3_Window.h"
#include "app/ProjectLoading.h"
#include "app/ProjectSaving.h"
#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"
#include "foundation/CZelkSettings.h"
#include "processing/CZelkResultsBase.h"
#include "tests/app/AppRunner.h"
#include "tests/support/OpenTestProject.h"

#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The longest the event loop went without serving this timer.
class GapMeter : public wxTimer
{
public:
    void Begin()
    {
        m_longest = 0;
        m_last = Clock::now();
        Start(5);
    }
    double End()
    {
        Stop();
        return m_longest;
    }

private:
    void Notify() override
    {
        const Clock::time_point now = Clock::now();
        m_longest = std::max(m_longest, std::chrono::duration<double>(now - m_last).count());
        m_last = now;
    }

    Clock::time_point m_last;
    double m_longest = 0;
};

void Fill(CZelkMainCore& core, long items)
{
    CZelkResultsBase* emails = nullptr;
    for (CZelkResultsBase* store : core.GetResultsList())
        emails = emails ? emails : store;
    for (long n = 0; n < items; ++n) {
        auto job = std::make_unique<ZK_JOB>();
        job->url = L"http://127.0.0.2/page/" + std::to_wstring(n) + L".html";
        job->deep = 1;
        core.GetQueue().AddItem(job, 0);
        if (emails)
            emails->AddResult({L"contact." + std::to_wstring(n) + L"@example-company.com",
                               L"Person " + std::to_wstring(n)},
                              0, nullptr, L"");
    }
}

} // namespace

int main(int argc, char** argv)
{
    const long items = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    AppRunner runner;
    if (!runner.Start({"-Silence"})) {
        std::fprintf(stderr, "no display: run under xvfb-run\n");
        return 1;
    }
    CZELK3_Window& frame = *runner.App().MainWindow();
    CZelkMainCore& core = *CZelkMainCore::GetInstance();
    CZelkSettings project;
    project.SetBool(L"UseUrl", true);
    project.SetBool(L"ScanEmail", true);
    project.SetBool(L"UseJobLimit", false); // a million items, past the default limit
    project.SetString(L"InitialUrl", L"http://127.0.0.2:1/");
    const std::wstring settings = runner.Home().Path(L"bench.xml");
    if (!project.SaveToFile(settings) || !OpenTestProject(settings)) {
        std::fprintf(stderr, "the project could not be made\n");
        return 1;
    }
    runner.Pump();
    auto start = Clock::now();
    Fill(core, items);
    std::printf("filled %ld queue items and results in %.1f s\n", items, SecondsSince(start));

    GapMeter gaps;
    const std::wstring path = runner.Home().Path(L"bench.zelkz");
    gaps.Begin();
    start = Clock::now();
    const bool saved = SaveProjectFile(frame, path);
    const double saving = SecondsSince(start);
    std::printf("save %s: %.1f s, longest event-loop gap %.0f ms\n", saved ? "ok" : "FAILED",
                saving, gaps.End() * 1000);

    gaps.Begin();
    start = Clock::now();
    const bool loaded = LoadProject(frame, path);
    const double loading = SecondsSince(start);
    std::printf("load %s: %.1f s, longest event-loop gap %.0f ms, %d queue items back\n",
                loaded ? "ok" : "FAILED", loading, gaps.End() * 1000, core.GetQueue().GetCount());
    core.ClearProject();
    frame.Close();
    runner.Run();
    return saved && loaded ? 0 : 1;
}
