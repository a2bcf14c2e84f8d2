// Tests an engine whose result page is a 2 MB page on one line (from a
// loopback server) in the search-engine editor's test bench, and prints the
// milliseconds until the test ended, until the page source showed in the
// text view, and for finding the page's last word. Run under a display:
// xvfb-run -a bench_EngineTestBenchFindBench [MB]
#include "bench/gui/ToolkitBench.h"
#include "config/searchengines/CSearchEnginesEditor.h"
#include "config/searchengines/EngineTestBench.h"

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

// One line: result links and words, then the last word.
std::string OneLinePage(std::size_t bytes)
{
    std::string page = "<html><body>";
    for (int row = 0; page.size() < bytes; ++row)
        page += "<a class=\"res\" href=\"/r" + std::to_string(row) + ".html\">Result " +
                std::to_string(row) + "</a> some words between the links, ";
    return page + "lastword</body></html>";
}

std::string EngineXml(int port)
{
    const std::string origin = "http://127.0.0.1:" + std::to_string(port);
    return "<?xml version=\"1.0\"?><SearchEngines><Engine uiUniqueID=\"1000\" uiStringFormat=\"2\""
           " uiLinkRegExpFlag=\"2\" csName=\"Bench engine\" csZelkAlias=\"bench\""
           " csFirstQueryTemplate=\"" +
           origin +
           "/search?q=%%s\" csZelkTemplate=\"search://%%U?s=%%s&amp;f=%%f\""
           " csLinkRegExp=\"/&lt;a class=&quot;res&quot; href=&quot;([^&quot;]+)&quot;/i\"/>"
           "</SearchEngines>";
}

} // namespace

int main(int argc, char** argv)
{
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 2;
    httplib::Server server;
    const std::string page = OneLinePage(megabytes * 1024 * 1024);
    server.Get("/search", [&](const httplib::Request& request, httplib::Response& response) {
        // Sent as it is: httplib would spend seconds compressing it for the
        // download's "Accept-Encoding".
        const_cast<httplib::Request&>(request).headers.erase("Accept-Encoding");
        response.set_content(page, "text/html; charset=utf-8");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });

    const ToolkitBench toolkit(argv);
    if (!toolkit.Started()) {
        server.stop();
        serving.join();
        return 1;
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* editor = new CSearchEnginesEditor(frame);
    editor->WorkingList().LoadXml(EngineXml(port));
    editor->Show();
    editor->SwitchView(true);
    EngineTestBench* bench = editor->Bench();

    auto start = std::chrono::steady_clock::now();
    bench->FirstQuery(1000);
    while (bench->IsTesting() && MillisecondsSince(start) < 300000) {
        wxYield();
        wxMilliSleep(1);
    }
    const double tested = MillisecondsSince(start);

    start = std::chrono::steady_clock::now();
    bench->ShowTab(EngineTestBench::kTabOriginalSource);
    wxYield();
    const double shown = MillisecondsSince(start);

    bench->FindEdit()->ChangeValue("lastword");
    start = std::chrono::steady_clock::now();
    bench->Find();
    wxYield();
    const double found = MillisecondsSince(start);

    std::printf("engine test bench: %zu MB one-line page (%d characters shown)\n", megabytes,
                bench->TextView()->GetLength());
    std::printf("  test ended after %.1f ms\n", tested);
    std::printf("  source shown in the text view in %.1f ms\n", shown);
    std::printf("  last word found in %.1f ms (selected \"%s\")\n", found,
                bench->TextView()->GetSelectedText().utf8_str().data());
    editor->Destroy();
    frame->Destroy();
    server.stop();
    serving.join();
    return 0;
}
