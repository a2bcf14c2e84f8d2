#pragma once
// A small web site on a loopback address for network tests. It binds the
// given address (127.0.0.1; 127.0.0.2 to .4 serve as further hosts) on a
// free port, answers on its own threads and stops by itself: the destructor
// wakes every answer that is being held back, stops the server and joins
// its threads. Connections the client keeps open idle end within a second.
//
// Each path (decoded, without the query; any method) answers what was set
// for it last; an unknown path answers 404. Every request is recorded with
// the time it arrived. Bodies are sent uncompressed, whatever the client
// accepts.
// Set paths up before a client asks; the setters may be called from any
// thread. Handlers run on the server's threads.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct HttpReply
{
    int status = 200;
    // Sent as given; httplib adds Content-Length, Keep-Alive or Connection,
    // and "text/plain" for a body without a type (RawTcpServer sends exact
    // bytes).
    httplib::Headers headers;
    std::string body;
};

struct RecordedRequest
{
    std::string method;
    std::string target; // as sent: path and query
    std::string path;   // decoded, without the query
    httplib::Headers headers;
    std::string body;
    std::chrono::steady_clock::time_point arrived; // when it had been read

    // The header's first value; empty when it was not sent.
    std::string Header(const std::string& name) const;
};

class LoopbackServer
{
public:
    enum class Scheme
    {
        Http,
        Https, // SelfSignedCertificate::Shared()
    };
    // How a redirect chain spells its Location headers.
    enum class LocationForm
    {
        AbsoluteUrl,  // http://127.0.0.1:port/r-hop1
        AbsolutePath, // /r-hop1
        Relative,     // r-hop1
    };
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    // Throws std::runtime_error when the address cannot be bound.
    explicit LoopbackServer(std::string address = "127.0.0.1", Scheme scheme = Scheme::Http);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    const std::string& Address() const { return m_address; }
    int Port() const { return m_port; }
    // "http://127.0.0.1:port"
    std::string Origin() const;
    // Origin() + path ("/" when empty).
    std::string Url(const std::string& path = "/") const;

    // The site.
    void SetReply(const std::string& path, HttpReply reply);
    void SetPage(const std::string& path, std::string body,
                 std::string contentType = "text/html; charset=utf-8");
    void SetHandler(const std::string& path, Handler handler);
    void SetRedirect(const std::string& path, int status, std::string location);
    // hops redirects with status: path -> path-hop1 -> ... -> path-hop<hops-1>
    // -> target (target is sent as given).
    void SetRedirectChain(const std::string& path, int status, int hops, const std::string& target,
                          LocationForm form);

    // Hostile answers.
    // Reads the request and never answers (until the server stops).
    void SetIdle(const std::string& path);
    // Holds the path's answer back for delay.
    void SetDelay(const std::string& path, std::chrono::milliseconds delay);
    // A chunked 200 that never ends.
    void SetEndlessBody(const std::string& path);
    // body, with its length declared, bytesPerStep bytes at a time with a
    // pause after each step.
    void SetSlowBody(const std::string& path, std::string body, std::size_t bytesPerStep,
                     std::chrono::milliseconds pause);
    // A 200 declaring a megabyte and sending one byte every 100 ms: never
    // silent, never done.
    void SetTrickle(const std::string& path);
    // 401 with a Basic challenge until "Authorization: Basic <user:password>"
    // comes; then the path's own answer.
    void RequireBasicAuth(const std::string& path, const std::string& user,
                          const std::string& password);

    // Requests so far, in arrival order; all, or those for one path.
    std::vector<RecordedRequest> Requests() const;
    std::vector<RecordedRequest> Requests(const std::string& path) const;
    // True once count requests have arrived, false after timeout.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    void Dispatch(const httplib::Request& request, httplib::Response& response);
    // False when the server stops before delay has passed.
    bool Pause(std::chrono::milliseconds delay) const;
    bool Stopping() const;

    const std::string m_address;
    const Scheme m_scheme;
    std::unique_ptr<httplib::Server> m_server;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_listenEnded = false;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed; // a request arrived or stopping began
    bool m_stopping = false;
    std::map<std::string, Handler> m_routes;
    std::map<std::string, std::chrono::milliseconds> m_delays;
    std::map<std::string, std::string> m_authorizations;
    std::vector<RecordedRequest> m_requests;
};
