/*
 * Tests the crash reporter. Once SetupCrashReporter has run, a fatal signal or std::terminate
 * writes one report into a folder under XDG_DATA_HOME and the process still dies.
 * RemoveCrashReporter puts back the SIGSEGV handler that was there before. Each death case gets a
 * fresh temporary data folder holding a last-project settings file with a password. The report can
 * then be checked for its cause, a backtrace, the settings without that password, and a marker for
 * the absent settings file.
 */
#include "app/CrashHandler.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <exception>
#include <filesystem>

namespace {

std::string Report(const TempDir& dir)
{
    std::string bytes;
    const std::string folder = dir.PathUtf8("share/Zelk3/BugTrap");
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // A second file in the folder trips this check, because each crash must leave exactly one
        // report.
        EXPECT_TRUE(bytes.empty()) << "one report per crash";
        EXPECT_TRUE(ReadFileBytes(FromUtf8(entry.path().string()), bytes));
    }
    return bytes;
}

void PutLastProject(const TempDir& dir)
{
    std::filesystem::create_directories(dir.PathUtf8("share/Zelk3"));
    WriteFileAtomically(dir.Path(L"share/Zelk3/Zelk3_LastProject.xml"),
                        "<Zelk_Settings>\n<Item type=\"0\" name=\"AuthBasicPassword\" "
                        "sValue=\"hunter2\"/>\n<Item type=\"2\" name=\"ScanEmail\" "
                        "bValue=\"1\"/>\n</Zelk_Settings>\n");
}

} // namespace

// A crash leaves one report: the cause, a backtrace and the settings without
// their passwords; the process still dies of its signal.
TEST(CrashHandlerDeathTest, AFatalSignalLeavesAReport)
{
    const struct
    {
        void (*crash)();
        const char* cause;
    } cases[] = {
        {[] { std::raise(SIGSEGV); }, "Cause: signal 11"},
        {[] { std::raise(SIGFPE); }, "Cause: signal 8"},
        {[] { std::terminate(); }, "Cause: unhandled exception"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        ScopedEnv data("XDG_DATA_HOME", dir.PathUtf8("share"));
        PutLastProject(dir);
        // Setup runs inside the death statement, so only the child process installs the handlers
        // and crashes. The parent then reads what the child left in the shared folder. The empty
        // pattern accepts any output.
        EXPECT_DEATH(
            {
                SetupCrashReporter();
                c.crash();
            },
            "");
        const std::string report = Report(dir);
        EXPECT_NE(report.find(c.cause), std::string::npos) << report;
        EXPECT_NE(report.find("Backtrace:"), std::string::npos);
        EXPECT_NE(report.find("--- Zelk3_LastProject.xml ---"), std::string::npos);
        EXPECT_NE(report.find("name=\"ScanEmail\""), std::string::npos);
        EXPECT_EQ(report.find("hunter2"), std::string::npos);
        // Only the last-project file was written, so the section for the other settings file must
        // read (none).
        EXPECT_NE(report.find("--- Zelk3_Settings.xml ---\n(none)"), std::string::npos);
    }
}

TEST(CrashHandler, RemovingItPutsBackTheHandlersBefore)
{
    TempDir dir;
    ScopedEnv data("XDG_DATA_HOME", dir.PathUtf8("share"));
    struct sigaction before
    {
    };
    ::sigaction(SIGSEGV, nullptr, &before);
    SetupCrashReporter();
    struct sigaction during
    {
    };
    ::sigaction(SIGSEGV, nullptr, &during);
    // Setup must replace the SIGSEGV handler, and the check at the end compares against the very
    // handler read before setup.
    EXPECT_NE(during.sa_handler, before.sa_handler);
    EXPECT_TRUE(CrashReportFileName().starts_with(L"Zelk3_Crash_"));
    RemoveCrashReporter();
    struct sigaction after
    {
    };
    ::sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}
