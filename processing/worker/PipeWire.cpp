/*
 * Moves exact byte counts over a socket. Each transfer polls for readiness under a PipeWait, then
 * sends or receives without blocking, and loops until the count is done. The integer helpers send
 * four bytes in native order. The buffer helpers frame the bytes with such a count, and the reader
 * checks the count before reading any payload.
 */
#include "processing/worker/PipeWire.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace {

// Waits until fd is ready for events; false on deadline, cancel or error.
bool WaitReady(int fd, short events, const PipeWait& wait)
{
    for (;;) {
        int timeout = -1;
        // Without a deadline the timeout stays -1, and poll waits until the socket or the cancel
        // descriptor is ready.
        if (wait.deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                *wait.deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            // One millisecond is added so rounding down cannot wake poll just before the deadline;
            // the cap keeps the value within int.
            timeout = static_cast<int>(std::min<long long>(left.count() + 1, 1 << 30));
        }
        pollfd fds[2] = {{fd, events, 0}, {wait.cancelFd, POLLIN, 0}};
        // With no cancel descriptor only the socket is polled.
        const int ready = poll(fds, wait.cancelFd >= 0 ? 2 : 1, timeout);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return false;
        // Cancel is checked first, so it wins when data and cancel arrive together.
        if (wait.cancelFd >= 0 && fds[1].revents)
            return false;
        // Hang-up and error flags also count as ready; the following send or recv then reports the
        // failure.
        if (fds[0].revents)
            return true;
    }
}

} // namespace

bool WaitForPipe(int fd, bool forWriting, const PipeWait& wait)
{
    return WaitReady(fd, forWriting ? POLLOUT : POLLIN, wait);
}

bool WriteExact(int fd, const void* data, std::size_t count, const PipeWait& wait)
{
    const auto* bytes = static_cast<const char*>(data);
    while (count > 0) {
        if (!WaitReady(fd, POLLOUT, wait))
            return false;
        // MSG_NOSIGNAL turns a closed peer into EPIPE rather than SIGPIPE; MSG_DONTWAIT keeps a
        // blocking socket from blocking.
        const ssize_t sent = send(fd, bytes, count, MSG_NOSIGNAL | MSG_DONTWAIT);
        // EAGAIN after a ready report goes back to poll under the same deadline.
        if (sent < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (sent <= 0)
            return false;
        bytes += sent;
        count -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool ReadExact(int fd, void* data, std::size_t count, const PipeWait& wait)
{
    auto* bytes = static_cast<char*>(data);
    while (count > 0) {
        if (!WaitReady(fd, POLLIN, wait))
            return false;
        const ssize_t got = recv(fd, bytes, count, MSG_DONTWAIT);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0)
            return false; // error, or the peer closed
        bytes += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

bool WriteInt32(int fd, std::int32_t value, const PipeWait& wait)
{
    return WriteExact(fd, &value, sizeof value, wait);
}

bool ReadInt32(int fd, std::int32_t& value, const PipeWait& wait)
{
    return ReadExact(fd, &value, sizeof value, wait);
}

bool WriteBuffer(int fd, const std::string& bytes, const PipeWait& wait)
{
    // The count must fit the int32 that carries it.
    if (bytes.size() > 0x7FFFFFFF)
        return false;
    return WriteInt32(fd, static_cast<std::int32_t>(bytes.size()), wait) &&
           WriteExact(fd, bytes.data(), bytes.size(), wait);
}

bool ReadBuffer(int fd, std::string& bytes, std::size_t maxBytes, const PipeWait& wait)
{
    std::int32_t count = 0;
    // With maxBytes 10, a count of 12 or an odd count of 7 fails before any payload is read.
    if (!ReadInt32(fd, count, wait) || count < 0 || count % 2 != 0 ||
        static_cast<std::size_t>(count) > maxBytes)
        return false;
    bytes.assign(static_cast<std::size_t>(count), '\0');
    return ReadExact(fd, bytes.data(), bytes.size(), wait);
}
