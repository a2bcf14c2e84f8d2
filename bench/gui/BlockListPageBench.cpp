// The block-list page with a large list: builds a list of 100,000 domains,
// opens the page on it (the list parsed and every row shown) and saves it,
// and prints both times. Run under a display:
// xvfb-run -a bench_BlockListPageBench [entries]
#include "bench/gui/ToolkitBench.h"
#include "config/RunDomainPages.h"
#include "config/ST_IgnoreDomains.h"
#include "filters/CDomainIgnoreFilter.h"
#include "foundation/CZelkSettings.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    const long entries = argc > 1 ? std::atol(argv[1]) : 100000;
    const ToolkitBench toolkit(argv);
    if (!toolkit.Started()) {
        return 1;
    }
    {
        CDomainIgnoreFilter list(L"BlockDomains");
        for (long i = 0; i < entries; ++i)
            list.AddDomain(L"http://site" + std::to_wstring(i) + L".example.com/", 2, 0, 0);
        std::wstring text;
        list.Format(text, 0);
        CZelkSettings store;
        store.SetString(L"BlockDomains", text);

        auto* top = new wxFrame(nullptr, wxID_ANY, "Block list bench", wxDefaultPosition,
                                wxSize(800, 600));
        top->Show();
        ST_IgnoreDomains* page = MakeDomainListPage(DomainList::Block);
        page->m_pSettings = &store;
        auto start = std::chrono::steady_clock::now();
        page->Create(top);
        top->Layout();
        wxTheApp->Yield();
        const double opening = MillisecondsSince(start);
        start = std::chrono::steady_clock::now();
        page->SaveSettings();
        const double saving = MillisecondsSince(start);
        std::printf("entries                %ld (%zu characters stored)\n", entries,
                    store.GetString(L"BlockDomains").size());
        std::printf("open the page          %.1f ms\n", opening);
        std::printf("save the page          %.1f ms\n", saving);
        top->Destroy();
        wxTheApp->Yield();
    }
    return 0;
}
