// What merging the update server's domain list into the user's costs: two
// lists of 100,000 lines each (ignore-list entries, half of the server's
// already in the user's list) merged whole-line by whole-line. Prints the
// milliseconds of the best of five merges (aim: at most 100) and the lines
// the merged list holds.
//
// Usage: bench_UpdateMergeBench [lines]   (default 100000)
#include "filters/ServerSettingsMerge.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::wstring DomainList(std::size_t lines, std::size_t first)
{
    std::wstring list;
    for (std::size_t i = first; i < first + lines; ++i) {
        if (!list.empty())
            list += L'\n';
        list += L"host" + std::to_wstring(i) + L".example.com\t1\t2\t" + std::to_wstring(i * 7919);
    }
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    const std::size_t lines = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
    const std::wstring own = DomainList(lines, 0);
    const std::wstring server = DomainList(lines, lines / 2);
    double best = 1e9;
    std::size_t merged = 0;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const std::wstring result = MergeWholeLines(own, server);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
        merged = static_cast<std::size_t>(std::count(result.begin(), result.end(), L'\n')) + 1;
    }
    std::printf("merge of two %zu-line lists: %.1f ms, %zu lines\n", lines, best, merged);
    return 0;
}
