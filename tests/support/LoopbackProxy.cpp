/*
 * Runs a forward proxy on its own listening thread. Forward records each target, splits an
 * absolute http target into origin and path, and fetches the path from the origin with a new
 * client. It passes back only the status, the body and the content type.
 */
#include "tests/support/LoopbackProxy.h"

#include <stdexcept>

LoopbackProxy::LoopbackProxy(std::string address) : m_address(std::move(address))
{
    m_server.set_keep_alive_timeout(1);
    // The pattern matches any target, but only GET is registered.
    m_server.Get(R"([\s\S]*)", [this](const httplib::Request& request,
                                      httplib::Response& response) { Forward(request, response); });
    m_port = m_server.bind_to_any_port(m_address);
    if (m_port <= 0)
        throw std::runtime_error("loopback proxy: cannot listen on " + m_address);
    m_thread = std::thread([this] {
        m_server.listen_after_bind();
        // Set when listening ends, including when it fails, so the wait below cannot spin forever.
        m_listenEnded = true;
    });
    // stop() does nothing until the server runs; httplib has no event for it.
    while (!m_server.is_running() && !m_listenEnded)
        std::this_thread::yield();
}

LoopbackProxy::~LoopbackProxy()
{
    m_server.stop();
    m_thread.join();
}

std::string LoopbackProxy::HostPort() const
{
    return m_address + ":" + std::to_string(m_port);
}

std::vector<std::string> LoopbackProxy::Targets() const
{
    std::scoped_lock lock(m_mutex);
    return m_targets;
}

void LoopbackProxy::Forward(const httplib::Request& request, httplib::Response& response)
{
    const std::string& target = request.target;
    {
        std::scoped_lock lock(m_mutex);
        // Recorded before validation, so malformed targets appear in Targets too.
        m_targets.push_back(target);
    }
    const std::string scheme = "http://";
    const std::size_t pathStart = target.find('/', scheme.size());
    if (target.rfind(scheme, 0) != 0 || pathStart == std::string::npos) {
        response.status = 400;
        return;
    }
    httplib::Client origin(target.substr(0, pathStart));
    origin.set_connection_timeout(5);
    const httplib::Result answer = origin.Get(target.substr(pathStart));
    // No answer from the origin, such as a refused connection or a connect time-out of 5 seconds,
    // becomes 502.
    if (!answer) {
        response.status = 502;
        return;
    }
    response.status = answer->status;
    // Other origin headers are dropped.
    response.set_content(answer->body, answer->get_header_value("Content-Type"));
}
