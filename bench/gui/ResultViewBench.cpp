// Fills a result store with one million rows, shows it in a result window
// and scrolls the list through all of them a page at a time, each page drawn
// before the next. Prints the rows drawn per second (rows whose cells the
// list asked of the store), and the memory per row of the store and of the
// window (growth of the resident set over the row count). Run under a
// display: xvfb-run -a bench_ResultViewBench [pages]
#include "app/views/CResultFrame.h"
#include "app/views/CResultView.h"
#include "bench/ResidentMemory.h"
#include "bench/gui/ToolkitBench.h"
#include "foundation/ListItemRequest.h"
#include "processing/CZelkResultsBase.h"
#include "processing/CZelkSimpleFormula.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include <pugixml.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kRows = 1'000'000;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Counts the rows drawn: each drawn row asks for its first cell once.
class CountingStore : public CZelkResultsBase
{
public:
    CountingStore() : CZelkResultsBase(L"Email.Result", 2) {}

    void GetItemText(ListItemRequest& request, int view) override
    {
        if (request.column == 0)
            ++rowsDrawn;
        CZelkResultsBase::GetItemText(request, view);
    }

    std::atomic<long> rowsDrawn{0};
};

void Fill(CountingStore& store)
{
    for (int n = 0; n < kRows; ++n)
        store.AddResult({L"contact." + std::to_wstring(n) + L"@example-company.com",
                         L"Person " + std::to_wstring(n)},
                        0, nullptr, L"");
}

// Scrolls from the top to the last row, one page per step, drawing each.
int ScrollThrough(CResultView& view, long pageLimit)
{
    wxRect line;
    view.GetItemRect(0, line);
    const int perPage = std::max(view.GetCountPerPage(), 1);
    int pages = 0;
    while (view.GetTopItem() + perPage < view.GetItemCount() &&
           (pageLimit <= 0 || pages < pageLimit)) {
        view.ScrollList(0, perPage * line.GetHeight());
        view.Update(); // drawn now, not merged with the next page's drawing
        ++pages;
    }
    return pages;
}

} // namespace

int main(int argc, char** argv)
{
    // An optional limit of pages, for a quick look.
    const long pageLimit = argc > 1 ? std::atol(argv[1]) : 0;
    const ToolkitBench toolkit(argv);
    if (!toolkit.Started()) {
        return 1;
    }
    CZelkSimpleFormula formula(L"Email.Result.Formula");
    std::unique_ptr<CountingStore, ZelkRelease> store(new CountingStore);
    store->SetFormula(&formula);
    // Columns as the shipped e-mail scheme gives them: shares of the width.
    pugi::xml_document scheme;
    scheme.load_string("<Result alias=\"Email\" window=\"E-mail addresses\">"
                       "<Field name=\"E-mail\" cW=\"55\" cS=\"0\"/>"
                       "<Field name=\"Name\" cW=\"45\" cS=\"0\"/></Result>");
    store->LoadHeaderFromXml(scheme.first_child(), 0);

    const long empty = ResidentBytes();
    auto start = std::chrono::steady_clock::now();
    Fill(*store);
    const double filling = SecondsSince(start);
    const long filled = ResidentBytes();

    auto* top = new wxFrame(nullptr, wxID_ANY, "Result view bench", wxDefaultPosition,
                            wxSize(1024, 768));
    auto* window = new CResultFrame(top, nullptr);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(window, 1, wxEXPAND);
    top->SetSizer(sizer);
    top->Show();
    top->Layout();
    CResultView& view = window->View();
    view.AttachSource(store.get(), store.get(), 0, false);
    window->ApplyUpdates();
    while (!view.IsShownOnScreen() || view.GetCountPerPage() < 2)
        wxTheApp->Yield();
    wxTheApp->Yield();
    const long shown = ResidentBytes();

    store->rowsDrawn = 0;
    start = std::chrono::steady_clock::now();
    const int pages = ScrollThrough(view, pageLimit);
    const double scrolling = SecondsSince(start);
    const long scrolled = ResidentBytes();

    std::printf("rows in the store      %d (%d in the list)\n", store->GetRowCount(),
                view.GetItemCount());
    std::printf("filling                %.3f s\n", filling);
    std::printf("store memory per row   %.1f bytes\n",
                static_cast<double>(filled - empty) / kRows);
    // The list keeps no rows: what the window costs is its own, whatever the count.
    std::printf("window memory          %.1f MB shown, %.1f MB after scrolling "
                "(%.3f bytes per row)\n",
                static_cast<double>(shown - filled) / 1e6,
                static_cast<double>(scrolled - filled) / 1e6,
                static_cast<double>(scrolled - filled) / kRows);
    std::printf("pages scrolled         %d of %d rows, in %.3f s\n", pages,
                view.GetCountPerPage(), scrolling);
    std::printf("rows drawn             %ld, %.0f per second\n", store->rowsDrawn.load(),
                store->rowsDrawn / scrolling);

    window->StopUpdates();
    top->Destroy();
    wxTheApp->OnExit();
    return 0;
}
