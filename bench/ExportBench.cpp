// Exports a result store of one million rows of four fields as CSV, XML and
// an .xlsx workbook; prints the seconds each format takes, the longest the
// store's lock is held for one batch's copy, and the longest a thread that
// keeps asking for that lock (as a parsing worker adding results would) had
// to wait for it meanwhile (scheduling delays of a loaded machine included).
#include "processing/CZelkResultsBase.h"
#include "processing/CZelkSimpleFormula.h"
#include "processing/export/CExcelApplication.h"
#include "processing/export/ExportTable.h"
#include "processing/export/TextExportWriter.h"

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace {

constexpr int kRows = 1'000'000;
using Clock = std::chrono::steady_clock;

template <typename Work> double Seconds(Work work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Takes the store's lock (through a locked read) over and over; the longest
// wait seen.
class LockProbe
{
public:
    explicit LockProbe(CZelkResultsBase& store)
        : m_thread([this, &store] {
              while (m_running) {
                  const auto start = Clock::now();
                  store.GetRowCount();
                  const double waited =
                      std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                  if (waited > m_longest)
                      m_longest = waited;
              }
          })
    {
    }
    double Stop()
    {
        m_running = false;
        m_thread.join();
        return m_longest;
    }

private:
    std::atomic<bool> m_running{true};
    double m_longest = 0;
    std::thread m_thread;
};

} // namespace

int main()
{
    CZelkSimpleFormula formula(L"Bench.Result.Formula");
    std::unique_ptr<CZelkResultsBase, ZelkRelease> store(new CZelkResultsBase(L"Bench.Result", 4));
    store->SetFormula(&formula);
    pugi::xml_document scheme;
    scheme.load_string("<ResultsScheme window=\"Bench\"><Field name=\"E-mail\" cW=\"30\"/>"
                       "<Field name=\"Name\" cW=\"20\"/><Field name=\"Phone\" cW=\"20\"/>"
                       "<Field name=\"Note\" cW=\"30\"/></ResultsScheme>");
    store->LoadHeaderFromXml(scheme.first_child(), 0);
    for (int n = 0; n < kRows; ++n) {
        const std::wstring id = std::to_wstring(n);
        store->AddResult({L"contact." + id + L"@example-company.com", L"Jos\u00E9 Example " + id,
                          L"+49 30 " + id, L"said \"hello\" on page " + id},
                         0, nullptr, L"");
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zelk3-export-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::wstring base = folder.wstring() + L"/";
    const std::vector<int> columns{0, 1, 2, 3};

    LockProbe probe(*store);
    HRESULT csv = E_FAIL;
    HRESULT xml = E_FAIL;
    HRESULT xlsx = E_FAIL;
    const double csvSeconds = Seconds([&] {
        csv = store->ExportText(base + L"bench.csv", nullptr, L"", L"\"", columns,
                                TextExportWriter::kListSeparator | TextExportWriter::kEscape |
                                    TextExportWriter::kHeaderRow);
    });
    const double xmlSeconds =
        Seconds([&] { xml = store->ExportXml(base + L"bench.xml", nullptr, columns); });
    const double xlsxSeconds = Seconds([&] {
        CExcelApplication workbook;
        xlsx = workbook.Create(base + L"bench.xlsx") &&
                       store->ExportExcel(workbook, L"Bench", nullptr, columns) == S_OK &&
                       workbook.Save()
                   ? S_OK
                   : E_FAIL;
    });
    const double longestWait = probe.Stop();

    // The lock is held only while a batch of rows is copied: the longest
    // such copy over the whole store, in the export's batch size.
    double longestCopy = 0;
    std::vector<ExportRow> batch;
    for (int first = 0; first < store->GetRowCount(); first += 512) {
        const double ms =
            Seconds([&] { store->CopyExportRows(first, 512, columns, batch); }) * 1000;
        longestCopy = std::max(longestCopy, ms);
    }

    std::printf("rows exported      %d x %zu fields\n", store->GetRowCount(), columns.size());
    std::printf("CSV                %.2f s%s (%ju bytes)\n", csvSeconds,
                csv == S_OK ? "" : " FAILED",
                static_cast<std::uintmax_t>(std::filesystem::file_size(folder / "bench.csv")));
    std::printf("XML                %.2f s%s (%ju bytes)\n", xmlSeconds,
                xml == S_OK ? "" : " FAILED",
                static_cast<std::uintmax_t>(std::filesystem::file_size(folder / "bench.xml")));
    std::printf("XLSX               %.2f s%s (%ju bytes)\n", xlsxSeconds,
                xlsx == S_OK ? "" : " FAILED",
                static_cast<std::uintmax_t>(std::filesystem::file_size(folder / "bench.xlsx")));
    std::printf("longest batch copy %.2f ms (the store's lock held)\n", longestCopy);
    std::printf("longest lock wait  %.1f ms (a thread asking for it meanwhile)\n", longestWait);
    std::filesystem::remove_all(folder);
    return 0;
}
