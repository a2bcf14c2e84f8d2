// Opens a 5 MB page from a loopback server in the internal browser and
// prints the seconds until its source shows, and the time per "Find next"
// over it. Run under a display: xvfb-run -a bench_BrowserSourceBench [MB]
#include "app/browser/ZBR_Dialog.h"
#include "bench/gui/ToolkitBench.h"
#include "foundation/GlobalSettings.h"

#include <httplib.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// Returns the time since start in seconds, with fractions, from the steady clock so clock changes
// do not skew it.
double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string BigPage(std::size_t bytes)
{
    std::string page = "<html><body>\n";
    // Rows are appended until the size reaches the goal, so the page ends up slightly past it;
    // every row holds "needle" once, giving each Find next a nearby match.
    for (int row = 0; page.size() < bytes; ++row)
        page += "<p class=\"row\">Row " + std::to_string(row) +
                ": contact <a href=\"mailto:person" + std::to_string(row) +
                "@example.com\">person" + std::to_string(row) + "</a> needle</p>\n";
    // The "the end" paragraph comes last, so seeing it in the source means the whole page arrived.
    return page + "<p id=\"end\">the end</p></body></html>";
}

} // namespace

int main(int argc, char** argv)
{
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 5;
    httplib::Server server;
    const std::string page = BigPage(megabytes * 1024 * 1024);
    // The handler captures page by reference, so page must outlive the serving thread, which is
    // joined before main returns.
    server.Get("/", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(page, "text/html; charset=utf-8");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });

    const ToolkitBench toolkit(argv);
    // The server must be stopped and its thread joined on this early exit too, since destroying a
    // joinable std::thread ends the program.
    if (!toolkit.Started()) {
        server.stop();
        serving.join();
        return 1;
    }
    theTransientSettings.SetString(L"BrowseURL",
                                   L"http://127.0.0.1:" + std::to_wstring(port) + L"/");
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1200, 800));
    // The clock starts before the dialog is made, so its construction counts toward the time
    // shown.
    const auto start = std::chrono::steady_clock::now();
    auto* dialog = new ZBR_Dialog(frame);
    frame->Show();
    dialog->ToggleSource();
    // After 300 s the wait gives up, and the printed time is then only that cap, not a finished
    // load.
    while (dialog->Source().GetText().Find("the end</p>") == wxNOT_FOUND &&
           SecondsSince(start) < 300) {
        wxYield();
        wxMilliSleep(5);
    }
    const double shown = SecondsSince(start);
    std::printf("internal browser: %zu MB page, source shown after %.3f s (%d bytes)\n",
                megabytes, shown, dialog->Source().GetLength());

    static_cast<wxTextCtrl*>(dialog->FindWindow(ZBR_Dialog::kSearchTextId))->ChangeValue("needle");
    const int finds = 1000;
    const auto findStart = std::chrono::steady_clock::now();
    // Each call continues from the previous selection, so the final selection start shows how far
    // the 1000 finds went.
    for (int i = 0; i < finds; ++i)
        dialog->OnFindInSource();
    const double perFind = SecondsSince(findStart) / finds;
    std::printf("internal browser: Find next %.6f s each (%d finds, at byte %d)\n", perFind, finds,
                dialog->Source().GetSelectionStart());
    frame->Destroy();
    server.stop();
    serving.join();
    return 0;
}
