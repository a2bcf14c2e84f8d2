#pragma once
// The proxy servers the downloads go through: the lines of the proxy file
// ("UseProxyFile", "ProxyFile") and of the custom list ("CustomProxy",
// "ProxyList"), each kept as the user wrote it (the download side reads the
// forms). Each item handed out by the queue gets an index into this list:
// the same proxy every time, or the next one in turn when "ProxyOnly" is on.
//
// Proxies are configured when either source is switched on; an item that
// then finds the list empty is given kProxyMissing, and its download fails
// rather than going out directly.
//
// Threads: loaded on the core's thread at the start of a run; indexes are
// drawn by the queue's hand-out and texts read by the download slots. Every
// operation takes the lock.
#include "foundation/CSectionDebug.h"

#include <string>
#include <string_view>
#include <vector>

class CProxyFilter
{
public:
    CProxyFilter() = default;
    CProxyFilter(const CProxyFilter&) = delete;
    CProxyFilter& operator=(const CProxyFilter&) = delete;

    // Rebuilds the list from the settings. "ProxyOnly" without any proxy is
    // switched off, in the store as well (not saved here).
    void LoadSettings();
    // -1 for an empty list; in turn, the index after the last one given;
    // otherwise the first proxy.
    int NextProxyIndex();
    // The index for an item being handed out: NextProxyIndex, or
    // kProxyMissing when proxies are configured but none was loaded.
    int AssignProxyIndex();
    // The proxy at index; empty for -1, an empty list or an index outside it.
    std::wstring GetProxy(int index) const;
    // Appends one proxy per line: lines end at "\r" or "\n", white space
    // around them is dropped, empty lines are skipped.
    void ParseProxyList(std::wstring_view text);
    // Appends the proxies of a file: UTF-16 or UTF-8 after a byte-order mark,
    // UTF-8 without one. A file that cannot be read adds nothing.
    void LoadProxyFile(const std::wstring& path);

    // The proxy text for showing: a password in it ("user:secret@host:port",
    // also inside "http=…;socks=…" lists) becomes "****".
    static std::wstring MaskPassword(std::wstring_view proxy);

private:
    mutable CSectionDebug m_cs{L"CProxyFilter::m_cs"};
    std::vector<std::wstring> m_proxies;
    int m_current = -1;
    bool m_rotate = false;
    bool m_configured = false;
};
