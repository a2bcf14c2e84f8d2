// Opens the history chooser on 100,000 entries over 70 days and prints how
// long listing them takes, and how long ticking all of them. Run under a display:
// xvfb-run -a bench_HistoryChooserBench [entries]
#include "bench/gui/ToolkitBench.h"
#include "config/CIEHistoryDialog.h"

#include <wx/app.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    const long count = argc > 1 ? std::atol(argv[1]) : 100'000;
    const std::time_t now = 1'700'000'000;
    const ToolkitBench toolkit(argv);
    if (!toolkit.Started()) {
        return 1;
    }
    std::vector<URL_HISTORY_ENTRY> entries;
    for (long i = 0; i < count; ++i)
        entries.push_back({L"http://127.0.0.2/page" + std::to_wstring(i) + L".html",
                           L"Page " + std::to_wstring(i), now - i * 60});
    auto start = std::chrono::steady_clock::now();
    auto* dialog = new CIEHistoryDialog(nullptr, std::move(entries), now);
    dialog->Show();
    wxTheApp->Yield(); // the view builds its rows once shown
    const double listed = SecondsSince(start);
    start = std::chrono::steady_clock::now();
    dialog->TickAll(true);
    const double ticked = SecondsSince(start);
    std::printf("history chooser: %ld entries listed in %.3f s (%.0f entries/s), ticked in %.3f s\n",
                count, listed, count / listed, ticked);
    dialog->Destroy();
    return 0;
}
