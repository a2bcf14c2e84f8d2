#pragma once
// One external worker process and its pipe. StartWorker makes the pipe
// "JscriptPipe_<number>" in the private pipe folder, starts the program at
// an absolute path with argv [path, number] (no shell, no PATH search, no
// inherited descriptors; the folder in ZELK3_PIPE_FOLDER) and waits a
// bounded time for it to connect and send its first int. A worker that does
// not connect is killed and reaped.
//
// EndWorker asks the worker to quit (1000), closes the pipe, gives it
// kQuitWait to exit, then kills it; every child is reaped, so none is left
// running or a zombie. KillWorker ends it at once (a request that ran past
// its deadline or was cancelled).
//
// Threads: one thread at a time (the borrower of the script worker).
#include "processing/worker/CNamedPipe.h"

#include <chrono>
#include <string>
#include <sys/types.h>

class CPipeClient : public CNamedPipe
{
public:
    static constexpr std::chrono::milliseconds kConnectWait{5000};
    static constexpr std::chrono::milliseconds kQuitWait{2000};

    CPipeClient() = default;
    ~CPipeClient();

    // False (no process left) when the program cannot be started or does
    // not connect in time.
    bool StartWorker(unsigned number, const std::string& path);
    void EndWorker();
    void KillWorker();
    bool HasWorker() const { return m_worker > 0; }
    pid_t WorkerId() const { return m_worker; }

    // The folder of the pipes ($XDG_RUNTIME_DIR/Zelk3/, else a private
    // folder of its own under /tmp), made 0700 once per process; empty when
    // none could be made.
    static std::string PipeFolder();

private:
    pid_t m_worker = -1;
};
