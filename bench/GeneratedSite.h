#pragma once
// For the crawl benchmarks: a generated site on 127.0.0.2 whose page n is
// "/p/n.html" with a body the bench writes (numbers outside the site answer
// 404), and a way to run another program and keep what it prints.
#include <httplib.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class GeneratedSite
{
public:
    using PageBody = std::function<std::string(int index, int pages)>;

    GeneratedSite(int pages, PageBody body)
    {
        m_server.new_task_queue = [] { return new httplib::ThreadPool(64); };
        m_server.set_keep_alive_max_count(100000);
        m_server.set_tcp_nodelay(true);
        m_server.Get(R"(/p/(\d+)\.html)", [pages, body = std::move(body)](
                                              const httplib::Request& request,
                                              httplib::Response& response) {
            const int index = std::atoi(request.matches[1].str().c_str());
            if (index < 0 || index >= pages) {
                response.status = 404;
                return;
            }
            response.set_content(body(index, pages), "text/html; charset=utf-8");
        });
        m_port = m_server.bind_to_any_port("127.0.0.2");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~GeneratedSite()
    {
        m_server.stop();
        m_thread.join();
    }
    GeneratedSite(const GeneratedSite&) = delete;
    GeneratedSite& operator=(const GeneratedSite&) = delete;

    bool Ready() const { return m_port > 0; }
    std::string StartUrl() const
    {
        return "http://127.0.0.2:" + std::to_string(m_port) + "/p/0.html";
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

// Runs program with args (looked up on PATH unless it holds a slash), its
// standard output added to output; the exit status, or -1.
inline int RunCollecting(const std::vector<std::string>& args, std::string& output)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    char buffer[65536];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
