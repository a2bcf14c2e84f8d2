/*
 * Implements the program's end of a worker pipe as a Unix-domain stream socket. Create binds and
 * listens at a path. Accept waits for a connection whose peer credentials match the expected pid
 * and the current uid. The four transfer methods forward to the PipeWire helpers with the stored
 * wait. Calls go Create, then Accept, then transfers; every public method takes m_lock. Close
 * resets both descriptors to -1 and removes the file, so Create can be called again.
 */
#include "processing/worker/CNamedPipe.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr std::size_t kMaxPath = sizeof(sockaddr_un::sun_path) - 1; // 107

// SO_PEERCRED reports the process that connected; both its pid and its uid must match, so a
// same-user process that is not the started child is refused too.
bool PeerIs(int connection, pid_t peer)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
           credentials.pid == peer && credentials.uid == getuid();
}

} // namespace

CNamedPipe::~CNamedPipe()
{
    Close();
}

bool CNamedPipe::Create(const std::string& path)
{
    // Close runs before the lock is taken because Close locks m_lock itself, and std::mutex is not
    // recursive.
    Close();
    std::scoped_lock lock(m_lock);
    if (path.empty() || path.size() > kMaxPath)
        return false;
    // The listener is non-blocking, so accept4 returns EAGAIN instead of hanging, and Accept waits
    // through poll with the deadline and cancel descriptor.
    m_listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_listener < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies the terminating NUL as well; the size check above keeps path plus NUL within
    // sun_path.
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // bind fails with EADDRINUSE while a file exists at the path, so the old one is removed first.
    unlink(path.c_str()); // a stale socket of an earlier run
    if (bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, 4) != 0) {
        ::close(m_listener);
        m_listener = -1;
        return false;
    }
    // The path is recorded only after bind succeeded, so Close unlinks only a file this object
    // made.
    m_path = path;
    return true;
}

bool CNamedPipe::Accept(pid_t peer)
{
    std::scoped_lock lock(m_lock);
    while (m_listener >= 0) {
        const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            // ECONNABORTED means a client left before it was accepted; like EAGAIN and EINTR, it
            // only leads to another wait.
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED)
                return false;
            if (!WaitForPipe(m_listener, false, m_wait))
                return false;
            continue;
        }
        if (PeerIs(connection, peer)) {
            m_connection = connection;
            return true;
        }
        ::close(connection); // not the worker we started
    }
    return false;
}

void CNamedPipe::Close()
{
    std::scoped_lock lock(m_lock);
    // Each descriptor is closed at most once and then set to -1, so repeated Close calls,
    // including the one in the destructor, do nothing more.
    for (int* fd : {&m_connection, &m_listener}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    if (!m_path.empty())
        unlink(m_path.c_str());
    m_path.clear();
}

bool CNamedPipe::WriteInt(std::int32_t value)
{
    std::scoped_lock lock(m_lock);
    return m_connection >= 0 && WriteInt32(m_connection, value, m_wait);
}

bool CNamedPipe::ReadInt(std::int32_t& value)
{
    std::scoped_lock lock(m_lock);
    return m_connection >= 0 && ReadInt32(m_connection, value, m_wait);
}

bool CNamedPipe::WriteBuffer(const std::string& bytes)
{
    std::scoped_lock lock(m_lock);
    return m_connection >= 0 && ::WriteBuffer(m_connection, bytes, m_wait);
}

bool CNamedPipe::ReadBuffer(std::string& bytes, std::size_t maxBytes)
{
    std::scoped_lock lock(m_lock);
    return m_connection >= 0 && ::ReadBuffer(m_connection, bytes, maxBytes, m_wait);
}
