/*
 * Reads WebKit's cookies for each address asynchronously into one Read shared by the object and
 * every pending request, collecting distinct Netscape lines. The read ends once: true when every
 * request returned without error, false on any error, on the timer or on destruction. done runs at
 * most once, and never after destruction.
 */
#include "app/browser/WebCookieHandover.h"

#include "app/browser/NetscapeCookieLine.h"

#include <wx/timer.h>
#include <wx/webview.h>

#include <webkit2/webkit2.h>

#include <algorithm>

// Shared by the object and each pending answer: an answer that comes after
// the object went finds the read ended.
struct WebCookieHandover::Read
{
    ~Read() { g_object_unref(cancel); }

    // The callback is moved out before it runs, so a call made from inside done cannot run it
    // again.
    void End(bool ok)
    {
        if (ended)
            return;
        ended = true;
        timer.Stop();
        g_cancellable_cancel(cancel);
        if (Done call = std::exchange(done, nullptr))
            call(ok, lines);
    }

    Done done;
    std::vector<std::string> lines;
    std::size_t pending = 0;
    bool ended = false;
    GCancellable* cancel = g_cancellable_new();
    wxTimer timer;
};

namespace {

using ReadPtr = std::shared_ptr<WebCookieHandover::Read>;

// Each request holds its own shared_ptr, freed here, so the Read outlives the object while
// requests are out. Cancelled requests report an error and reach End(false), which does nothing
// once ended.
void OnCookies(GObject* source, GAsyncResult* result, gpointer data)
{
    const std::unique_ptr<ReadPtr> hold(static_cast<ReadPtr*>(data));
    WebCookieHandover::Read& read = **hold;
    GError* error = nullptr;
    GList* cookies =
        webkit_cookie_manager_get_cookies_finish(WEBKIT_COOKIE_MANAGER(source), result, &error);
    for (GList* at = cookies; at; at = at->next) {
        const std::string line = NetscapeCookieLine(static_cast<SoupCookie*>(at->data));
        // A cookie returned for both addresses is kept once.
        if (!line.empty() && std::find(read.lines.begin(), read.lines.end(), line) == read.lines.end())
            read.lines.push_back(line);
    }
    g_list_free_full(cookies, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
    if (error) {
        g_error_free(error);
        read.End(false);
    } else if (--read.pending == 0) {
        read.End(true);
    }
}

} // namespace

WebCookieHandover::WebCookieHandover(wxWebView& view, const std::vector<std::string>& addresses,
                                     std::chrono::milliseconds timeout, Done done)
    : m_read(std::make_shared<Read>())
{
    m_read->done = std::move(done);
    m_read->pending = addresses.size();
    Read* read = m_read.get();
    // The raw pointer suffices, since the timer belongs to the Read and goes with it.
    m_read->timer.Bind(wxEVT_TIMER, [read](wxTimerEvent&) { read->End(false); });
    // A zero timeout becomes 1 ms. With no addresses, pending stays 0 and no request is made, so
    // only the timer ends the read, with false.
    m_read->timer.StartOnce(static_cast<int>(std::max<long long>(timeout.count(), 1)));
    auto* web = static_cast<WebKitWebView*>(view.GetNativeBackend());
    WebKitCookieManager* manager =
        webkit_web_context_get_cookie_manager(webkit_web_view_get_context(web));
    for (const std::string& address : addresses)
        webkit_cookie_manager_get_cookies(manager, address.c_str(), m_read->cancel, OnCookies,
                                          new ReadPtr(m_read));
}

WebCookieHandover::~WebCookieHandover()
{
    // With done cleared first, this End reports to no one but still cancels the requests still
    // out.
    m_read->done = nullptr;
    m_read->End(false);
}
