// Adds one million distinct e-mail addresses to a result store keyed like the
// shipped e-mail type (one field, case-insensitive), then offers them all
// again as duplicates; prints rows per second for both phases and the memory
// each stored row costs (growth of the resident set over the row count).
#include "bench/ResidentMemory.h"
#include "processing/CZelkResultsBase.h"
#include "processing/CZelkSimpleFormula.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr int kRows = 1'000'000;

std::wstring Address(int n)
{
    return L"contact." + std::to_wstring(n) + L"@example-company.com";
}

template <typename Work>
double Seconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    CZelkSimpleFormula formula(L"EmailAddresses.Result.Formula");
    std::unique_ptr<CZelkResultsBase, ZelkRelease> store(
        new CZelkResultsBase(L"EmailAddresses.Result", 1));
    store->SetFormula(&formula);

    const long before = ResidentBytes();
    int stored = 0;
    const double adding = Seconds([&] {
        for (int n = 0; n < kRows; ++n)
            stored += store->AddResult({Address(n)}, 0, nullptr, L"") != 0;
    });
    const long after = ResidentBytes();
    int duplicates = 0;
    const double again = Seconds([&] {
        for (int n = 0; n < kRows; ++n)
            duplicates += store->AddResult({Address(n)}, 0, nullptr, L"") == 0;
    });

    std::printf("rows stored        %d (address of %zu characters)\n", stored,
                Address(kRows / 2).size());
    std::printf("adding             %.0f rows/s\n", kRows / adding);
    std::printf("duplicates refused %d at %.0f rows/s\n", duplicates, kRows / again);
    std::printf("memory             %.0f bytes/row\n",
                static_cast<double>(after - before) / stored);
    return 0;
}
