#pragma once
// The script worker's client: the program "JScriptThread" beside this
// program, and one request: the page text goes out, the scripted page comes
// back. The request has a deadline and may be cancelled (a descriptor that
// becomes readable); either kills the worker, so the next text starts a new
// one. A reply is believed only within bounds: an even count of at most
// 4 × the request + 1 MiB, read up to its first NUL.
//
// Threads: one thread at a time (the borrower of the script worker).
#include "processing/worker/CPipeClient.h"

#include <chrono>
#include <string>

class CPipeClientJScript : public CPipeClient
{
public:
    // The worker beside the running program.
    CPipeClientJScript();

    void SetWorkerPath(std::string path) { m_workerPath = std::move(path); }
    const std::string& WorkerPath() const { return m_workerPath; }
    bool StartWorker(unsigned number) { return CPipeClient::StartWorker(number, m_workerPath); }

    // One request within deadline; cancelFd (-1 none) ends it early. True
    // with text replaced by the reply; false with text unchanged (a worker
    // that failed to answer in time or sensibly is killed).
    bool Process(std::wstring& text, std::chrono::milliseconds deadline, int cancelFd);

private:
    std::string m_workerPath;
};
