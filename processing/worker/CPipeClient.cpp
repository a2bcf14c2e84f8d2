/*
 * Starts, ends and kills the one worker process behind a CNamedPipe, whose pid is kept in m_worker
 * (-1 when none). StartWorker creates the pipe and spawns the program with a rebuilt environment.
 * It then accepts under a temporary connect deadline before restoring the caller's wait. EndWorker
 * sends the quit command, closes the pipe and waits for the child to exit before falling back to
 * SIGKILL. KillWorker skips the request. Every path that drops a child reaps it with waitpid.
 */
#include "processing/worker/CPipeClient.h"

#include "foundation/UserFolders.h"
#include "platform/TextCodec.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <string_view>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Waits for the child to exit, at most wait; true when it did (reaped).
bool ReapWithin(pid_t child, std::chrono::milliseconds wait)
{
    // pidfd_open gives a descriptor that becomes readable when the child exits, so poll can wait
    // with a timeout. If it fails, nothing waits and only the WNOHANG check below runs.
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    if (pidfd >= 0) {
        pollfd exited{pidfd, POLLIN, 0};
        int ready;
        do
            ready = poll(&exited, 1, static_cast<int>(wait.count()));
        while (ready < 0 && errno == EINTR);
        ::close(pidfd);
    }
    // With WNOHANG, waitpid returns the pid only when the child has already exited, and reaps it
    // then.
    return waitpid(child, nullptr, WNOHANG) == child;
}

std::string MakePipeFolder()
{
    // Only an absolute XDG_RUNTIME_DIR is used; a relative or empty value falls through to /tmp.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
        const std::string folder = std::string(runtime) + "/Zelk3";
        if (CreatePrivateFolder(FromUtf8(folder)))
            return folder;
    }
    // mkdtemp fills in the X's in place and creates the folder with mode 0700.
    char pattern[] = "/tmp/zelk3-XXXXXX";
    return mkdtemp(pattern) ? std::string(pattern) : std::string();
}

} // namespace

CPipeClient::~CPipeClient()
{
    EndWorker();
}

std::string CPipeClient::PipeFolder()
{
    static std::once_flag made;
    static std::string folder;
    // Thread-safe and done once per process; an empty result is cached too, so a failure is not
    // retried.
    std::call_once(made, [] { folder = MakePipeFolder(); });
    return folder;
}

bool CPipeClient::StartWorker(unsigned number, const std::string& path)
{
    // Ends any earlier worker and its pipe before a new one is made.
    KillWorker();
    const std::string folder = PipeFolder();
    const std::string name = std::to_string(number);
    // For number 3, the pipe is folder + "/JscriptPipe_3", and argv[1] is "3".
    if (path.empty() || path[0] != '/' || folder.empty() ||
        !Create(folder + "/JscriptPipe_" + name))
        return false;

    constexpr std::string_view kFolderVariable = "ZELK3_PIPE_FOLDER=";
    std::vector<std::string> variables{std::string(kFolderVariable) + folder};
    // Copies the environment except any inherited ZELK3_PIPE_FOLDER, so the child sees exactly
    // one, ours.
    for (char** entry = environ; entry && *entry; ++entry) {
        if (!std::string_view(*entry).starts_with(kFolderVariable))
            variables.emplace_back(*entry);
    }
    std::vector<char*> envp;
    // envp points into the strings of variables, which must stay alive until posix_spawn has
    // returned.
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program = path;
    char* argv[] = {program.data(), const_cast<char*>(name.c_str()), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Closes every descriptor from 3 up in the child; stdin, stdout and stderr stay open.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3); // no download socket leaks in
    pid_t child = -1;
    const int failed = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number rather than -1, and child is not valid then.
    if (failed != 0)
        return false;
    m_worker = child;

    // The connect wait keeps the caller's cancel descriptor but replaces the deadline; the old
    // wait is restored afterwards for later transfers.
    const PipeWait saved = CurrentWait();
    PipeWait connect = saved;
    connect.deadline = std::chrono::steady_clock::now() + kConnectWait;
    SetWait(connect);
    std::int32_t hello = 0;
    // The value of the first int is not checked; only its four bytes arriving within the deadline
    // counts.
    const bool connected = Accept(child) && ReadInt(hello);
    SetWait(saved);
    if (!connected)
        KillWorker();
    return connected;
}

void CPipeClient::EndWorker()
{
    // A pid of 0 or below is never passed to kill, which would signal a process group or every
    // process.
    if (m_worker <= 0) {
        Close();
        return;
    }
    // quick has no cancel descriptor, so a cancel cannot skip the quit request.
    PipeWait quick;
    quick.deadline = std::chrono::steady_clock::now() + kQuitWait;
    SetWait(quick);
    WriteInt(kPipeQuit);
    Close();
    // Close comes before the wait, so the worker also sees the connection end.
    if (!ReapWithin(m_worker, kQuitWait)) {
        kill(m_worker, SIGKILL);
        waitpid(m_worker, nullptr, 0);
    }
    m_worker = -1;
}

void CPipeClient::KillWorker()
{
    Close();
    if (m_worker <= 0)
        return;
    kill(m_worker, SIGKILL);
    waitpid(m_worker, nullptr, 0);
    m_worker = -1;
}
