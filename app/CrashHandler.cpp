/*
 * Installs handlers for fatal signals and for std::terminate that write one crash report using
 * only async-signal-safe calls. SetupCrashReporter opens the data and report folders as
 * descriptors, fixes the report name and primes backtrace(), keeping all of it in g_state. The
 * handlers then reach files only through openat on those descriptors. g_reporting lets just the
 * first of a signal or a terminate write, and RemoveCrashReporter puts back the saved actions,
 * alternate stack and terminate handler.
 */
#include "app/CrashHandler.h"

#include "app/CopySettingsWithoutSecrets.h"
#include "foundation/TextCodec.h"
#include "foundation/UserFolders.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
constexpr const char* kAttachedFiles[] = {"Zelk3_Settings.xml", "Zelk3_LastProject.xml"};

// Everything the handler touches, prepared at set-up.
struct CrashState
{
    bool installed = false;
    int reportFolder = -1; // Zelk3/BugTrap/
    int dataFolder = -1;   // Zelk3/, where the settings files are
    char reportName[96] = {};
    // The action each signal of kSignals had before set-up, in the same order, for
    // RemoveCrashReporter.
    struct sigaction previous[kSignalCount] = {};
    stack_t previousStack = {};
    std::terminate_handler previousTerminate = nullptr;
};

CrashState g_state;
std::atomic_flag g_reporting = ATOMIC_FLAG_INIT;
alignas(16) char g_altStack[64 * 1024];

void Put(int fd, const char* text)
{
    const ssize_t ignored = ::write(fd, text, std::strlen(text));
    (void)ignored;
}

// Builds the digits from the end of the buffer backwards. 0UL - value turns a negative number into
// its magnitude, and this also works for LONG_MIN. For -42 the loop writes '2', then '4', then
// '-', giving "-42".
void PutNumber(int fd, long value)
{
    char digits[24];
    int i = sizeof digits;
    digits[--i] = '\0';
    const bool negative = value < 0;
    unsigned long rest = negative ? 0UL - static_cast<unsigned long>(value) : value;
    do {
        digits[--i] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest && i > 1);
    if (negative)
        digits[--i] = '-';
    Put(fd, digits + i);
}

void AttachSettings(int fd)
{
    for (const char* name : kAttachedFiles) {
        Put(fd, "\n--- ");
        Put(fd, name);
        Put(fd, " ---\n");
        // Opened relative to the folder descriptor from set-up, so no path is built here; a
        // missing file is noted as "(none)".
        const int in = ::openat(g_state.dataFolder, name, O_RDONLY | O_CLOEXEC);
        if (in < 0) {
            Put(fd, "(none)\n");
            continue;
        }
        CopySettingsWithoutSecrets(in, fd);
        ::close(in);
    }
}

// Writes the report once per process; what is the cause is told by the caller.
void WriteReport(const char* cause, int signal)
{
    // The first caller sets the flag and writes the report; any later caller returns at once, such
    // as the SIGABRT from abort() in OnTerminate.
    if (g_reporting.test_and_set())
        return;
    // Mode 0600 lets only the owner read the report, and O_TRUNC empties any file of the same
    // name.
    const int fd = ::openat(g_state.reportFolder, g_state.reportName,
                            O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // The version text is joined to the literal at compile time, so nothing is formatted here.
    Put(fd, "Zelk 3 " ZELK_VERSION_TEXT " build ");
    PutNumber(fd, ZELK_BUILD_NUMBER);
    Put(fd, "\nCause: ");
    Put(fd, cause);
    if (signal) {
        Put(fd, " ");
        PutNumber(fd, signal);
    }
    Put(fd, "\n\nBacktrace:\n");
    void* frames[64];
    ::backtrace_symbols_fd(frames, ::backtrace(frames, 64), fd);
    AttachSettings(fd);
    ::close(fd);
}

void OnFatalSignal(int signal)
{
    WriteReport("signal", signal);
    // The handler was reset on entry; raised again, the signal ends the
    // process the default way once this handler returns.
    ::raise(signal);
}

void OnTerminate()
{
    WriteReport("unhandled exception", 0);
    // abort() raises SIGABRT. With the reporter installed, OnFatalSignal then finds the report
    // already written and raises the signal again.
    std::abort();
}

// "Zelk3_Crash_<date>_<time>_<pid>.txt", made now because the handler may
// not call the time or formatting functions.
void MakeReportName()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H.%M.%S", &local);
    // The name is fixed once for the process, so any crash in this run writes to it;
    // CrashReportFileName returns this same name.
    std::snprintf(g_state.reportName, sizeof g_state.reportName, "Zelk3_Crash_%s_%d.txt", stamp,
                  static_cast<int>(::getpid()));
}

int OpenFolder(const std::wstring& folder)
{
    return ::open(ToUtf8(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

void CloseFolders()
{
    // Each descriptor is set back to -1, so a second call closes nothing twice.
    for (int* fd : {&g_state.reportFolder, &g_state.dataFolder}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

} // namespace

void SetupCrashReporter()
{
    if (g_state.installed)
        return;
    const std::wstring dataFolder = UserDataFolder();
    const std::wstring reportFolder = dataFolder + L"BugTrap/";
    // Without a data folder or a report folder nothing is installed and installed stays false, so
    // a later call tries again.
    if (dataFolder.empty() || !CreatePrivateFolder(reportFolder))
        return;
    g_state.dataFolder = OpenFolder(dataFolder);
    g_state.reportFolder = OpenFolder(reportFolder);
    if (g_state.dataFolder < 0 || g_state.reportFolder < 0) {
        CloseFolders();
        return;
    }
    MakeReportName();
    // The first backtrace() loads its unwinder; do that here, not in a crash.
    void* frame = nullptr;
    ::backtrace(&frame, 1);

    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    ::sigaltstack(&stack, &g_state.previousStack);
    struct sigaction action
    {
    };
    action.sa_handler = OnFatalSignal;
    // SA_RESETHAND restores the default action on entry, so the raise in OnFatalSignal ends the
    // process; the empty sa_mask blocks no other signals while the handler runs.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &action, &g_state.previous[i]);
    g_state.previousTerminate = std::set_terminate(OnTerminate);
    g_state.installed = true;
}

void RemoveCrashReporter()
{
    if (!g_state.installed)
        return;
    // Undoes set-up in reverse order, from the terminate handler back to the alternate stack,
    // before the folders close.
    std::set_terminate(g_state.previousTerminate);
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &g_state.previous[i], nullptr);
    ::sigaltstack(&g_state.previousStack, nullptr);
    CloseFolders();
    g_state.installed = false;
}

std::wstring CrashReportFileName()
{
    return FromUtf8(g_state.reportName);
}
