/*
 * Runs CPipeClientJScript against a fake worker program, whose behaviour is picked by
 * ZELK_FAKE_WORKER, and against the real script worker. A client is given a program with
 * SetWorkerPath, starts the child with StartWorker, sends page text to Process under a time limit,
 * and ends with EndWorker. After each round no child process may remain, live or unreaped.
 */
#include "processing/worker/CPipeClientJScript.h"
#include "tests/support/TestPath.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <signal.h>
#include <sys/wait.h>

namespace {

// mode selects the fake worker's behaviour. The other fields are the expected results of
// StartWorker, Process, the text and HasWorker.
struct WorkerCase
{
    const char* mode;
    bool started;
    bool processed;
    const wchar_t* text; // after the request
    bool workerLeft;     // still running afterwards
};

// The test's own children are reaped by the client: none may be left.
bool NoChildLeft()
{
    // With WNOHANG, waitpid on any child fails with ECHILD only when the process has no children
    // at all. A running or unreaped child makes this false.
    return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

} // namespace

TEST(CPipeClientJScript, EachWorkerBehaviourGivesItsOutcome)
{
    // Only "upper" and "empty" process the page, and only then does the text change. "reply0"
    // fails but keeps its worker. Garbled, oversized, hanging and dying workers are dropped, while
    // "never" and "foreign" already fail to start.
    const WorkerCase cases[] = {
        {"upper", true, true, L"<P>PAGE</P>", true},
        {"reply0", true, false, L"<p>page</p>", true},
        {"empty", true, true, L"", true},
        {"odd", true, false, L"<p>page</p>", false},
        {"oversize", true, false, L"<p>page</p>", false},
        {"hang", true, false, L"<p>page</p>", false},
        {"die", true, false, L"<p>page</p>", false},
        {"never", false, false, L"<p>page</p>", false},
        {"foreign", false, false, L"<p>page</p>", false},
    };
    // Each start gets a new number, from 101 upward.
    unsigned number = 100;
    for (const WorkerCase& c : cases) {
        setenv("ZELK_FAKE_WORKER", c.mode, 1);
        CPipeClientJScript client;
        client.SetWorkerPath(TestPath(ZELK_FAKE_SCRIPT_WORKER));
        EXPECT_EQ(client.StartWorker(++number), c.started) << c.mode;
        std::wstring text = L"<p>page</p>";
        // The 300 ms limit is what ends the "hang" case.
        EXPECT_EQ(client.Process(text, std::chrono::milliseconds(300), -1), c.processed) << c.mode;
        EXPECT_EQ(text, c.text) << c.mode;
        EXPECT_EQ(client.HasWorker(), c.workerLeft) << c.mode;
        client.EndWorker();
        EXPECT_TRUE(NoChildLeft()) << c.mode;
    }
    unsetenv("ZELK_FAKE_WORKER");
}

TEST(CPipeClientJScript, ANewWorkerServesAfterOneDied)
{
    setenv("ZELK_FAKE_WORKER", "upper", 1);
    CPipeClientJScript client;
    client.SetWorkerPath(TestPath(ZELK_FAKE_SCRIPT_WORKER));
    ASSERT_TRUE(client.StartWorker(7));
    // The worker is killed without the client knowing. Process must fail and leave the text alone,
    // and a new StartWorker must then serve normally.
    kill(client.WorkerId(), SIGKILL);
    std::wstring text = L"a";
    EXPECT_FALSE(client.Process(text, std::chrono::milliseconds(2000), -1));
    EXPECT_EQ(text, L"a");
    ASSERT_TRUE(client.StartWorker(8));
    EXPECT_TRUE(client.Process(text, std::chrono::milliseconds(2000), -1));
    EXPECT_EQ(text, L"A");
    client.EndWorker();
    EXPECT_TRUE(NoChildLeft());
    unsetenv("ZELK_FAKE_WORKER");
}

TEST(CPipeClientJScript, AMissingProgramFailsAtOnce)
{
    CPipeClientJScript client;
    client.SetWorkerPath("/nonexistent/JScriptThread");
    EXPECT_FALSE(client.StartWorker(9));
    // A relative path is refused just as a missing program is.
    client.SetWorkerPath("relative/JScriptThread");
    EXPECT_FALSE(client.StartWorker(9));
}

TEST(CPipeClientJScript, TheRealWorkerRunsPageScripts)
{
    CPipeClientJScript client;
    client.SetWorkerPath(TestPath(ZELK_SCRIPT_WORKER));
    ASSERT_TRUE(client.StartWorker(11));
    std::wstring page = L"<body><script>document.write('<a href=\"mailto:' + 'info' + '@' + "
                        L"'example.org\">')</script></body>";
    ASSERT_TRUE(client.Process(page, std::chrono::milliseconds(10000), -1));
    EXPECT_NE(page.find(L"mailto:info@example.org"), std::wstring::npos) << page;
    std::wstring looping = L"<script>while(true){}</script>";
    // The endless script is stopped inside the worker. Process fails and the page text is left as
    // it was.
    EXPECT_FALSE(client.Process(looping, std::chrono::milliseconds(10000), -1));
    EXPECT_EQ(looping, L"<script>while(true){}</script>");
    EXPECT_TRUE(client.HasWorker()) << "a page over its limit is refused, the worker stays";
    client.EndWorker();
    EXPECT_TRUE(NoChildLeft());
}
