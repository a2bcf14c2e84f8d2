#pragma once
// A bare TCP server on a loopback address, for answers an HTTP library will
// not give on purpose: an answer cut short and then closed or reset, or a
// connection held open without an answer. It reads each request up to its
// blank line, sends the bytes set for the request's path and ends the
// connection as set; an unknown path gets a 404 and a close. Any body the
// client sends is not read, so a close may become a reset.
//
// One thread serves every connection; replies are meant to be small (they
// are sent whole before the next connection is served). The destructor
// wakes that thread, closes every connection and joins it.
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class RawTcpServer
{
public:
    enum class Ending
    {
        Hold,  // keep the connection open, never say more
        Close, // close it (FIN)
        Reset, // abort it (RST)
    };

    // Throws std::runtime_error when the address cannot be bound.
    explicit RawTcpServer(std::string address = "127.0.0.1");
    ~RawTcpServer();
    RawTcpServer(const RawTcpServer&) = delete;
    RawTcpServer& operator=(const RawTcpServer&) = delete;

    int Port() const { return m_port; }
    // "http://127.0.0.1:port" + path
    std::string Url(const std::string& path = "/") const;

    void SetReply(const std::string& path, std::string bytes, Ending ending);
    // A 200 answer that declares a body of declaredLength bytes and carries
    // only the first sentLength of them.
    static std::string CutAnswer(std::size_t declaredLength, std::size_t sentLength);

    // True once count request heads have been read, false after timeout.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout);

private:
    struct Reply
    {
        std::string bytes;
        Ending ending = Ending::Close;
    };

    void Run();
    // Sends the reply for the request head; false when the connection ends.
    bool Answer(int socket, const std::string& head);

    const std::string m_address;
    int m_listen = -1;
    int m_wake = -1; // an eventfd the destructor signals
    int m_port = 0;
    std::mutex m_mutex;
    std::map<std::string, Reply> m_replies;
    std::size_t m_requests = 0;
    std::condition_variable m_requestRead;
    std::thread m_thread;
};
