/*
 * Checks that CZelkStatus reports a change of its process, result or project word only when the
 * value differs from the one it holds, and that a project change also brings a title report. It
 * also checks that concurrent setters lose no report and that reports run outside the word's lock.
 * NotifyRecorder counts the reflect and title reports. The result and project setters clear the
 * given bits when their second argument is true and set them when it is false.
 */
#include "engine/CZelkStatus.h"

#include "tests/support/HangGuard.h"
#include "tests/support/NotifyRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace {

enum class Word
{
    Process,
    Result,
    Project
};

// One setter call: the process word is replaced by value as a whole, while the other words set or
// clear the bits in value according to clear.
struct Op
{
    Word word;
    std::uint32_t value;
    bool clear = false;
};

void Apply(CZelkStatus& status, const Op& op)
{
    switch (op.word) {
    case Word::Process:
        status.SetProcessStatus(op.value);
        break;
    case Word::Result:
        status.SetResultStatus(op.value, op.clear);
        break;
    case Word::Project:
        status.SetProjectStatus(op.value, op.clear);
        break;
    }
}

} // namespace

TEST(CZelkStatus, ReportsEachChangeAgainstTheValueLastReported)
{
    constexpr auto P = Word::Process, R = Word::Result, J = Word::Project;
    // A fresh status holds process 2, project 1 and result 0, so setting process to 2 right away
    // reports nothing. Each project change brings one reflect and one title, and process and
    // result changes bring a reflect only.
    const struct
    {
        const char* name;
        std::vector<Op> ops;
        int reflects, titles;
        std::uint32_t process, project, result;
    } cases[] = {
        {"stopped right after construction", {{P, 2}}, 0, 0, 2, 1, 0},
        {"same state twice", {{P, 0}, {P, 0}}, 1, 0, 0, 1, 0},
        {"A, B and A again", {{P, 0}, {P, 1}, {P, 0}}, 3, 0, 0, 1, 0},
        {"no-new-links set twice, then cleared", {{R, 2}, {R, 2}, {R, 2, true}}, 2, 0, 2, 1, 0},
        {"clearing a flag that is not set", {{R, 2, true}}, 0, 0, 2, 1, 0},
        {"project opened and modified", {{J, 1, true}, {J, 6}}, 2, 2, 2, 6, 0},
        {"project flag set twice", {{J, 2}, {J, 2}}, 1, 1, 2, 3, 0},
        {"clearing a project flag that is not set", {{J, 4, true}}, 0, 0, 2, 1, 0},
    };
    for (const auto& c : cases) {
        NotifyRecorder recorder;
        CZelkStatus status;
        for (const Op& op : c.ops)
            Apply(status, op);
        EXPECT_EQ(recorder.reflects, c.reflects) << c.name;
        EXPECT_EQ(recorder.titles, c.titles) << c.name;
        EXPECT_EQ(status.GetProcessStatus(), c.process) << c.name;
        EXPECT_EQ(status.GetProjectStatus(), c.project) << c.name;
        EXPECT_EQ(status.GetResultStatus(), c.result) << c.name;
    }
}

TEST(CZelkStatus, ChangesWithoutAReceiverAreStillRemembered)
{
    CZelkStatus status;
    status.SetProcessStatus(CZelkStatus::PS_RUNNING); // nobody to tell
    NotifyRecorder recorder;
    status.SetNotifyWindow(&recorder);
    EXPECT_EQ(recorder.reflects, 1); // registering always reports once
    status.SetProcessStatus(CZelkStatus::PS_RUNNING);
    EXPECT_EQ(recorder.reflects, 1);
    status.SetProcessStatus(CZelkStatus::PS_PAUSED);
    EXPECT_EQ(recorder.reflects, 2);
}

TEST(CZelkStatus, ConcurrentSettersLoseNoChange)
{
    NotifyRecorder recorder;
    CZelkStatus status;
    std::vector<std::thread> threads;
    // Each thread sets a different bit, so every call changes the word and must be reported: 32
    // reports and all bits set.
    for (int bit = 0; bit < 32; ++bit)
        threads.emplace_back([&, bit] { status.SetResultStatus(1u << bit, false); });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(status.GetResultStatus(), 0xFFFFFFFFu);
    EXPECT_EQ(recorder.reflects, 32);
}

// The receiver runs after the word's lock is released: another thread can set
// the same word while a report is under way.
TEST(CZelkStatus, ReportsWithoutHoldingTheWordsLock)
{
    using Setter = std::function<void(CZelkStatus&, bool second)>;
    const Setter setters[] = {
        [](CZelkStatus& s, bool second) { s.SetProcessStatus(second ? 1 : 0); },
        [](CZelkStatus& s, bool second) { s.SetResultStatus(2, second); },
        [](CZelkStatus& s, bool second) { s.SetProjectStatus(2, second); },
    };
    for (const Setter& set : setters) {
        NotifyRecorder recorder;
        CZelkStatus status;
        bool nestedDone = false;
        bool nested = false;
        recorder.onReflect = [&] {
            if (std::exchange(nested, true))
                return;
            // The nested setter changes the same word to a second value and must finish within
            // kHangGuard while the outer report is still running. The nested flag keeps the second
            // report from starting yet another setter.
            auto other = std::async(std::launch::async, [&] { set(status, true); });
            nestedDone = other.wait_for(kHangGuard) == std::future_status::ready;
        };
        set(status, false);
        EXPECT_TRUE(nestedDone);
        EXPECT_EQ(recorder.reflects, 2);
    }
}
