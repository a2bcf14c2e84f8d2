#pragma once
// A plain HTTP forward proxy on a loopback address for tests: it takes
// requests in absolute form ("GET http://127.0.0.1:port/path HTTP/1.1"),
// fetches them from their origin and hands the answer back (status, content
// type, body). No CONNECT, so no HTTPS. Binds port 0 and stops by itself in
// the destructor. Every target it was asked for is recorded.
#include <httplib.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackProxy
{
public:
    // Throws std::runtime_error when the address cannot be bound.
    explicit LoopbackProxy(std::string address = "127.0.0.3");
    ~LoopbackProxy();
    LoopbackProxy(const LoopbackProxy&) = delete;
    LoopbackProxy& operator=(const LoopbackProxy&) = delete;

    // "127.0.0.3:port", the form the proxy settings take.
    std::string HostPort() const;
    // The absolute targets asked for so far, in arrival order.
    std::vector<std::string> Targets() const;

private:
    void Forward(const httplib::Request& request, httplib::Response& response);

    const std::string m_address;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_listenEnded = false;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_targets;
};
