// The ribbon's Delete on a large selection: fills the queue with 100,000
// links, shows it in a queue window, selects every row and deletes the
// selection as the list command does (rows read and deselected, then the
// queue's delete of those rows). Prints the time to select, to read the
// selection and to delete. Run under a display:
// xvfb-run -a bench_QueueSelectionBench [links]
#include "app/ListSelection.h"
#include "app/views/CResultFrame.h"
#include "app/views/CResultView.h"
#include "bench/gui/ToolkitBench.h"
#include "engine/CZelkQueueBase.h"
#include "engine/ZK_JOB.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    const long links = argc > 1 ? std::atol(argv[1]) : 100000;
    const ToolkitBench toolkit(argv);
    if (!toolkit.Started()) {
        return 1;
    }
    {
        CZelkQueueBase queue;
        queue.Initialize(static_cast<std::uint32_t>(links));
        for (long i = 0; i < links; ++i) {
            auto job = std::make_unique<ZK_JOB>();
            job->url = L"http://host" + std::to_wstring(i % 50) + L".example.com/page-" +
                       std::to_wstring(i) + L".html";
            queue.AddItem(job, 0);
        }
        auto* top = new wxFrame(nullptr, wxID_ANY, "Queue selection bench", wxDefaultPosition,
                                wxSize(1024, 768));
        auto* window = new CResultFrame(top, nullptr);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(window, 1, wxEXPAND);
        top->SetSizer(sizer);
        top->Show();
        top->Layout();
        CResultView& view = window->View();
        view.AttachSource(&queue, &queue, 0, false);
        window->ApplyUpdates();
        while (!view.IsShownOnScreen())
            wxTheApp->Yield();

        auto start = std::chrono::steady_clock::now();
        view.SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        const double selecting = MillisecondsSince(start);
        start = std::chrono::steady_clock::now();
        const std::vector<int> rows = GetSelectedRows(view, true);
        const double reading = MillisecondsSince(start);
        start = std::chrono::steady_clock::now();
        queue.ProcessSelectedItems(1, rows, view.Control(), 0);
        window->ApplyUpdates();
        const double deleting = MillisecondsSince(start);

        std::printf("queue rows             %ld (%zu selected)\n", links, rows.size());
        std::printf("select all             %.1f ms\n", selecting);
        std::printf("read and deselect      %.1f ms\n", reading);
        std::printf("delete the selection   %.1f ms (%d left)\n", deleting, queue.GetCount());
        window->StopUpdates();
        top->Destroy();
        wxTheApp->Yield();
    }
    return 0;
}
