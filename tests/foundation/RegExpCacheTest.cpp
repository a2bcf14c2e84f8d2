/*
 * Tests the shared regular-expression cache. One literal compiled twice gives the same pointer,
 * and a bad pattern keeps failing. Eight threads then each fetch one shared pattern and 300
 * patterns of their own, pushing the cache past capacity while the shared one is in use.
 */
#include "foundation/RegExpCache.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(RegExpCache, CompilesOnceAndRemembersFaults)
{
    auto& cache = RegExpCache<wchar_t>::Shared();
    const auto first = cache.Get(L"/cache-once/i");
    ASSERT_TRUE(first);
    // The equal pointer shows the second Get reused the compiled entry.
    EXPECT_EQ(cache.Get(L"/cache-once/i"), first);
    EXPECT_FALSE(cache.Get(L"/cache-fault(/"));
    EXPECT_FALSE(cache.Get(L"/cache-fault(/"));
}

// Threads share compiled expressions while others push the cache past its
// capacity, so entries are dropped under running matches.
TEST(RegExpCache, SharedAcrossThreadsWhileEntriesAreDropped)
{
    constexpr int kThreads = 8, kRounds = 300;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &failures] {
            auto& cache = RegExpCache<wchar_t>::Shared();
            std::vector<std::vector<std::wstring>> matches;
            for (int i = 0; i < kRounds; ++i) {
                const auto shared = cache.Get(L"/(\\w+)@(\\w+)/");
                // Thread t asks for n(t*300) to n(t*300+299), so no two threads share these;
                // thread 2, round 5, asks for n605.
                const auto own = cache.Get(L"/n" + std::to_wstring(t * kRounds + i) + L"/");
                // "a@b c@d" holds two matches of the shared pattern; any miss counts as a failure.
                if (!shared || !own || shared->MatchAll(L"a@b c@d", nullptr, matches) != 2 ||
                    !own->Search(L"n" + std::to_wstring(t * kRounds + i), nullptr))
                    ++failures;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0);
}
