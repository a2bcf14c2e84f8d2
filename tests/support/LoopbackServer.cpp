/*
 * Runs a loopback HTTP or HTTPS site whose behaviour is set per path at run time. Every method
 * goes to Dispatch, which records the request, then looks up the path's handler, delay and
 * required authorization under one mutex. It then answers after any delay and the auth check. One
 * condition variable serves two waits. It wakes WaitForRequests when a request is recorded. It
 * also wakes held answers in Pause when the destructor sets m_stopping, so the destructor must set
 * the flag before stopping the server and joining.
 */
#include "tests/support/LoopbackServer.h"

#include "tests/support/HangGuard.h"
#include "tests/support/SelfSignedCertificate.h"

#include <stdexcept>
#include <sys/socket.h>

namespace {

// A marker that Pause compares against, to wait with no deadline.
constexpr std::chrono::milliseconds kForever = std::chrono::milliseconds::max();
// Enough workers for fifty downloads at once; each open connection holds one.
constexpr std::size_t kWorkers = 64;
// Matches every path, so routing is done by Dispatch's own map, not by httplib.
const char* const kAnyPath = R"([\s\S]*)";

// httplib listens with a backlog of 5, too few for fifty downloads that
// connect at once; its listening socket is reachable from a derived class.
struct ListenSocket : httplib::Server
{
    // Taking the protected member's pointer through the derived type lets it be read from a plain
    // Server object.
    static int Of(httplib::Server& server) { return server.*(&ListenSocket::svr_sock_); }
};

std::unique_ptr<httplib::Server> MakeServer(LoopbackServer::Scheme scheme)
{
    if (scheme == LoopbackServer::Scheme::Http)
        return std::make_unique<httplib::Server>();
    const SelfSignedCertificate& certificate = SelfSignedCertificate::Shared();
    return std::make_unique<httplib::SSLServer>(certificate.Certificate(), certificate.Key());
}

// With no slash, rfind gives npos and npos + 1 wraps to 0, giving the whole string; "/r-hop1"
// gives "r-hop1".
std::string LastSegment(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

} // namespace

// When a header was sent more than once, find returns the first of its entries.
std::string RecordedRequest::Header(const std::string& name) const
{
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

LoopbackServer::LoopbackServer(std::string address, Scheme scheme)
    : m_address(std::move(address)), m_scheme(scheme), m_server(MakeServer(scheme))
{
    // An HTTPS server whose TLS setup failed is not valid; a plain HTTP server passes this check.
    if (!m_server->is_valid())
        throw std::runtime_error("loopback server: no TLS context");
    m_server->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    m_server->set_keep_alive_timeout(1);
    // A client held back (the bandwidth limit, a starved machine) may leave a
    // request unsent or a body unread for a while; httplib's five seconds
    // would cut it off.
    m_server->set_read_timeout(kHangGuard);
    m_server->set_write_timeout(kHangGuard);
    // One dispatcher is registered for each of the six methods below, so the per-path behaviour is
    // the same whatever the method.
    const Handler dispatch = [this](const httplib::Request& request, httplib::Response& response) {
        Dispatch(request, response);
    };
    m_server->Get(kAnyPath, dispatch).Post(kAnyPath, dispatch).Put(kAnyPath, dispatch);
    m_server->Delete(kAnyPath, dispatch).Options(kAnyPath, dispatch).Patch(kAnyPath, dispatch);
    m_port = m_server->bind_to_any_port(m_address);
    // Listening again on the bound socket raises the backlog from httplib's 5 to the system
    // maximum before any client connects.
    if (m_port <= 0 || ::listen(ListenSocket::Of(*m_server), SOMAXCONN) != 0)
        throw std::runtime_error("loopback server: cannot listen on " + m_address);
    m_thread = std::thread([this] {
        m_server->listen_after_bind();
        m_listenEnded = true;
    });
    // stop() does nothing until the server runs; httplib has no event for it.
    while (!m_server->is_running() && !m_listenEnded)
        std::this_thread::yield();
}

// Held answers are woken first, so their worker threads can finish. Only then are the server
// stopped and its thread joined.
LoopbackServer::~LoopbackServer()
{
    {
        std::scoped_lock lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_server->stop();
    m_thread.join();
}

std::string LoopbackServer::Origin() const
{
    const char* scheme = m_scheme == Scheme::Https ? "https://" : "http://";
    return scheme + m_address + ":" + std::to_string(m_port);
}

std::string LoopbackServer::Url(const std::string& path) const
{
    // An empty path gives the site root.
    return Origin() + (path.empty() ? "/" : path);
}

void LoopbackServer::SetHandler(const std::string& path, Handler handler)
{
    std::scoped_lock lock(m_mutex);
    // A later call for the same path replaces the earlier handler; delays and auth are kept
    // separately.
    m_routes[path] = std::move(handler);
}

void LoopbackServer::SetReply(const std::string& path, HttpReply reply)
{
    // The reply is captured once, and each request gets a copy of its status, headers and body.
    SetHandler(path,
               [reply = std::move(reply)](const httplib::Request&, httplib::Response& response) {
                   response.status = reply.status;
                   response.headers = reply.headers;
                   response.body = reply.body;
               });
}

void LoopbackServer::SetPage(const std::string& path, std::string body, std::string contentType)
{
    SetReply(path, {200, {{"Content-Type", std::move(contentType)}}, std::move(body)});
}

void LoopbackServer::SetRedirect(const std::string& path, int status, std::string location)
{
    SetReply(path, {status, {{"Location", std::move(location)}}, {}});
}

// With path "/r" and hops 3 the chain is "/r" to "/r-hop1" to "/r-hop2" to target. With hops of 1
// or less, the path redirects straight to target.
void LoopbackServer::SetRedirectChain(const std::string& path, int status, int hops,
                                      const std::string& target, LocationForm form)
{
    std::string from = path;
    for (int hop = 1; hop < hops; ++hop) {
        const std::string next = path + "-hop" + std::to_string(hop);
        switch (form) {
        case LocationForm::AbsoluteUrl:
            SetRedirect(from, status, Url(next));
            break;
        case LocationForm::AbsolutePath:
            SetRedirect(from, status, next);
            break;
        case LocationForm::Relative:
            SetRedirect(from, status, LastSegment(next));
            break;
        }
        from = next;
    }
    SetRedirect(from, status, target);
}

void LoopbackServer::SetIdle(const std::string& path)
{
    // The endless delay makes Dispatch wait until the server stops and then answer 503.
    SetDelay(path, kForever);
}

void LoopbackServer::SetDelay(const std::string& path, std::chrono::milliseconds delay)
{
    std::scoped_lock lock(m_mutex);
    m_delays[path] = delay;
}

void LoopbackServer::SetEndlessBody(const std::string& path)
{
    // The chunk of at least 16384 bytes is built once per request. Streaming ends when the client
    // stops reading or the server is stopping.
    SetHandler(path, [this](const httplib::Request&, httplib::Response& response) {
        std::string chunk;
        while (chunk.size() < 16384)
            chunk += "<p>and more</p>\n";
        response.set_chunked_content_provider(
            "text/html", [this, chunk](std::size_t, httplib::DataSink& sink) {
                return sink.write(chunk.data(), chunk.size()) && !Stopping();
            });
    });
}

void LoopbackServer::SetSlowBody(const std::string& path, std::string body,
                                 std::size_t bytesPerStep, std::chrono::milliseconds pause)
{
    // The body is shared between the handler and every provider call instead of being copied per
    // request.
    auto shared = std::make_shared<const std::string>(std::move(body));
    SetHandler(path, [this, shared, bytesPerStep, pause](const httplib::Request&,
                                                         httplib::Response& response) {
        response.set_content_provider(shared->size(), "text/html",
                                      [this, shared, bytesPerStep, pause](std::size_t offset,
                                                                          std::size_t length,
                                                                          httplib::DataSink& sink) {
                                          // Each call writes at most bytesPerStep bytes. For a
                                          // 10-byte body in steps of 4, it sends 4, 4 and then 2,
                                          // pausing after the first two steps only.
                                          const std::size_t step = std::min(bytesPerStep, length);
                                          if (!sink.write(shared->data() + offset, step))
                                              return false;
                                          // Stopping makes Pause return false, which aborts the
                                          // transfer.
                                          return offset + step == shared->size() || Pause(pause);
                                      });
    });
}

void LoopbackServer::SetTrickle(const std::string& path)
{
    // One megabyte of spaces sent a byte at a time would take about 29 hours, far longer than any
    // test.
    SetSlowBody(path, std::string(1 << 20, ' '), 1, std::chrono::milliseconds(100));
}

void LoopbackServer::RequireBasicAuth(const std::string& path, const std::string& user,
                                      const std::string& password)
{
    std::scoped_lock lock(m_mutex);
    // Only the header's value is kept, and Dispatch compares it exactly with the request's
    // Authorization value.
    m_authorizations[path] = httplib::make_basic_authentication_header(user, password).second;
}

std::vector<RecordedRequest> LoopbackServer::Requests() const
{
    std::scoped_lock lock(m_mutex);
    return m_requests;
}

std::vector<RecordedRequest> LoopbackServer::Requests(const std::string& path) const
{
    std::vector<RecordedRequest> found;
    // Filters a copy taken under the lock, so the lock is not held while filtering.
    for (RecordedRequest& request : Requests())
        if (request.path == path)
            found.push_back(std::move(request));
    return found;
}

bool LoopbackServer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    // The predicate is checked again after each wake, so it returns true as soon as count requests
    // are recorded, even if they came before the call.
    return m_changed.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
}

bool LoopbackServer::Pause(std::chrono::milliseconds delay) const
{
    std::unique_lock lock(m_mutex);
    const auto stopping = [this] { return m_stopping; };
    if (delay == kForever)
        m_changed.wait(lock, stopping);
    else
        m_changed.wait_for(lock, delay, stopping);
    // True when the delay ran out, false when stopping ended the wait.
    return !m_stopping;
}

bool LoopbackServer::Stopping() const
{
    std::scoped_lock lock(m_mutex);
    return m_stopping;
}

// The path's settings are copied under the lock and used after it is released. A held or slow
// answer therefore blocks neither the setters nor other requests.
void LoopbackServer::Dispatch(const httplib::Request& request, httplib::Response& response)
{
    Handler route;
    std::chrono::milliseconds delay{0};
    std::string authorization;
    {
        std::scoped_lock lock(m_mutex);
        // Recorded before the delay and auth checks, so held and rejected requests are counted
        // too.
        m_requests.push_back(
            {request.method, request.target, request.path, request.headers, request.body,
             std::chrono::steady_clock::now()});
        if (auto it = m_routes.find(request.path); it != m_routes.end())
            route = it->second;
        if (auto it = m_delays.find(request.path); it != m_delays.end())
            delay = it->second;
        if (auto it = m_authorizations.find(request.path); it != m_authorizations.end())
            authorization = it->second;
    }
    m_changed.notify_all();
    // Bodies go out as they are. httplib compresses text for a client that
    // accepts it, with brotli at its slowest level: an endless body then costs
    // the server a processor of its own, and a declared length is no longer
    // the body's. The request is httplib's own, not a constant.
    const_cast<httplib::Request&>(request).headers.erase("Accept-Encoding");
    // The delay comes before the auth check, and a wait cut short by stopping answers 503.
    if (delay.count() && !Pause(delay)) {
        response.status = 503; // the server stops
        return;
    }
    // Auth is checked before the handler. A protected path with no handler answers 404 once the
    // right credentials come.
    if (!authorization.empty() && request.get_header_value("Authorization") != authorization) {
        response.status = 401;
        response.set_header("WWW-Authenticate", "Basic realm=\"Zelk test\"");
        response.set_content("<html><body>Who are you?</body></html>", "text/html");
    } else if (route) {
        route(request, response);
    } else {
        response.status = 404;
        response.set_content("<html><body>Not here.</body></html>", "text/html");
    }
}
