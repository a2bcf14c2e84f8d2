/*
 * Serves fixed byte replies over plain TCP: the constructor binds the address on a port the system
 * picks and starts one thread that polls an eventfd, the listening socket and every open
 * connection. Each connection's bytes are gathered until a blank line ends the head, then answered
 * once from the path-keyed table that SetReply fills; the reply's ending decides whether the
 * socket is closed, reset or left open. m_mutex guards the table and the request count that
 * WaitForRequests waits on, and the destructor writes the eventfd to stop the thread.
 */
#include "tests/support/RawTcpServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kMaxHead = 65536;

struct Connection
{
    int socket;
    std::string head;
    bool answered = false;
};

bool SendAll(int socket, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a peer's closed socket into an error return instead of SIGPIPE; an
        // interrupted send is retried.
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

void Abort(int socket)
{
    // Linger on with a zero time makes close reset the connection instead of ending it in order.
    const linger hard{1, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    ::close(socket);
}

// "GET /a/b?x=1 HTTP/1.1" -> "/a/b"
std::string PathOf(const std::string& head)
{
    const std::size_t start = head.find(' ');
    if (start == std::string::npos)
        return {};
    const std::size_t end = head.find_first_of(" ?\r\n", start + 1);
    // For "GET /a/b?x=1 HTTP/1.1", start is 3 and end is 8, so four characters are taken from 4;
    // with no end, the rest of the head is taken.
    return head.substr(start + 1, end == std::string::npos ? end : end - start - 1);
}

} // namespace

RawTcpServer::RawTcpServer(std::string address) : m_address(std::move(address))
{
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    m_wake = ::eventfd(0, EFD_CLOEXEC);
    // The zeroed port asks for any free port; getsockname then reads the one chosen.
    socklen_t size = sizeof socketAddress;
    if (m_listen < 0 || m_wake < 0 ||
        ::inet_pton(AF_INET, m_address.c_str(), &socketAddress.sin_addr) != 1 ||
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&socketAddress), size) != 0 ||
        ::listen(m_listen, SOMAXCONN) != 0 ||
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&socketAddress), &size) != 0) {
        ::close(m_listen);
        ::close(m_wake);
        throw std::runtime_error("raw server: cannot listen on " + m_address);
    }
    m_port = ntohs(socketAddress.sin_port);
    m_thread = std::thread([this] { Run(); });
}

RawTcpServer::~RawTcpServer()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(m_wake, &one, sizeof one);
    m_thread.join();
    ::close(m_listen);
    ::close(m_wake);
}

std::string RawTcpServer::Url(const std::string& path) const
{
    return "http://" + m_address + ":" + std::to_string(m_port) + path;
}

void RawTcpServer::SetReply(const std::string& path, std::string bytes, Ending ending)
{
    std::scoped_lock lock(m_mutex);
    m_replies[path] = {std::move(bytes), ending};
}

std::string RawTcpServer::CutAnswer(std::size_t declaredLength, std::size_t sentLength)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
           std::to_string(declaredLength) + "\r\n\r\n" + std::string(sentLength, 'x');
}

bool RawTcpServer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_requestRead.wait_for(lock, timeout, [&] { return m_requests >= count; });
}

bool RawTcpServer::Answer(int socket, const std::string& head)
{
    // Unknown paths get a 404 that closes the connection.
    Reply reply{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                Ending::Close};
    {
        std::scoped_lock lock(m_mutex);
        ++m_requests;
        if (auto it = m_replies.find(PathOf(head)); it != m_replies.end())
            reply = it->second;
    }
    // Signalled after the count is raised under the lock.
    m_requestRead.notify_all();
    if (!SendAll(socket, reply.bytes) || reply.ending == Ending::Close) {
        ::close(socket);
        return false;
    }
    if (reply.ending == Ending::Reset) {
        Abort(socket);
        return false;
    }
    return true;
}

void RawTcpServer::Run()
{
    std::vector<Connection> connections;
    for (;;) {
        std::vector<pollfd> watched{{m_wake, POLLIN, 0}, {m_listen, POLLIN, 0}};
        for (const Connection& connection : connections)
            watched.push_back({connection.socket, POLLIN, 0});
        if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR)
            break;
        if (watched[0].revents)
            break;
        if (watched[1].revents & POLLIN) {
            const int socket = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (socket >= 0)
                connections.push_back({socket, {}});
        }
        // Walks connections backwards so that erasing one leaves the indices still to visit valid;
        // watched[i] pairs with connections[i - 2], and a connection accepted in this round is not
        // in watched and waits for the next poll.
        for (std::size_t i = watched.size(); i-- > 2;) {
            if (!watched[i].revents)
                continue;
            Connection& connection = connections[i - 2];
            char buffer[4096];
            const ssize_t n = ::recv(connection.socket, buffer, sizeof buffer, 0);
            bool open = n > 0;
            // After the answer, further bytes are read and dropped until the peer closes.
            if (open && !connection.answered) {
                connection.head.append(buffer, static_cast<std::size_t>(n));
                if (connection.head.find("\r\n\r\n") != std::string::npos) {
                    connection.answered = true;
                    open = Answer(connection.socket, connection.head);
                } else if (connection.head.size() > kMaxHead) {
                    Abort(connection.socket);
                    open = false;
                }
            } else if (!open) {
                ::close(connection.socket);
            }
            if (!open)
                connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(i - 2));
        }
    }
    for (const Connection& connection : connections)
        ::close(connection.socket);
}
