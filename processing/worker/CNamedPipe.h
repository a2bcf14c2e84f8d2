#pragma once
// The program's end of a script worker's pipe: a Unix-domain socket in a
// private folder (0700) that accepts one connection, only from the process
// it expects and only from the same user (SO_PEERCRED). Transfers follow
// PipeWire with this pipe's wait (deadline and cancel descriptor).
//
// Threads: one thread at a time; the lock only guards against a stray second.
#include "processing/worker/PipeWire.h"

#include <mutex>
#include <string>
#include <sys/types.h>

class CNamedPipe
{
public:
    CNamedPipe() = default;
    ~CNamedPipe();
    CNamedPipe(const CNamedPipe&) = delete;
    CNamedPipe& operator=(const CNamedPipe&) = delete;

    // Listens at path (a stale file there is removed); closes any earlier
    // pipe. False for a path of more than 107 bytes or a socket error.
    bool Create(const std::string& path);
    // Waits (this pipe's wait) for the connection of process peer; other
    // peers are turned away. False when none came.
    bool Accept(pid_t peer);
    // Closes the connection and the listener and removes the file.
    void Close();
    bool IsConnected() const { return m_connection >= 0; }

    void SetWait(const PipeWait& wait) { m_wait = wait; }
    const PipeWait& CurrentWait() const { return m_wait; }

    bool WriteInt(std::int32_t value);
    bool ReadInt(std::int32_t& value);
    bool WriteBuffer(const std::string& bytes);
    bool ReadBuffer(std::string& bytes, std::size_t maxBytes);

private:
    std::mutex m_lock;
    int m_listener = -1;
    int m_connection = -1;
    std::string m_path;
    PipeWait m_wait;
};
