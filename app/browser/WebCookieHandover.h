#pragma once
// Reads the cookies that the browser view holds for some addresses from
// WebKit's cookie manager (HttpOnly and session cookies too) and gives them
// to done as Netscape cookie-file lines, each once, when every answer is
// in. A failed read or one that outlasts the time-out gives ok false.
// Destroying the object cancels the read: done never runs after that.
// UI thread; done runs on it from the loop, never inside the constructor.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxWebView;

class WebCookieHandover
{
public:
    using Done = std::function<void(bool ok, const std::vector<std::string>& lines)>;

    WebCookieHandover(wxWebView& view, const std::vector<std::string>& addresses,
                      std::chrono::milliseconds timeout, Done done);
    ~WebCookieHandover();
    WebCookieHandover(const WebCookieHandover&) = delete;
    WebCookieHandover& operator=(const WebCookieHandover&) = delete;

    // The state of the read, shared with its pending answers.
    struct Read;

private:
    std::shared_ptr<Read> m_read;
};
