#pragma once
// Which downloaded pages have their scripts run (browser emulation) before
// they are parsed: none when the project has it off ("UseJScriptMachine"),
// every page holding "script" with "JscriptAllSites", else the pages holding
// "script" on a trusted site ("JscriptTrustedSites", entries separated by
// tabs).
//
// A trusted entry is a host with an optional path ("example.com",
// "shop.example.com/catalog/"); capitals, a leading "http://" or "https://"
// and a port are dropped when loading, and an entry that names no host is
// ignored. An http or https page matches when its host is the entry's host
// or ends in "." and it, and its path begins with the entry's path; so
// "example.com" trusts "https://www.example.com/x" but not
// "http://example.com.evil.net/".
//
// Threads: Load and IsAllowed are not to overlap; the parser manager loads
// it while no page is parsed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CJScriptSiteList
{
public:
    // Reads the three project settings.
    void Load();
    bool IsAllowed(const std::wstring& url, const std::wstring& text) const;

    // An entry as the list keeps it, "host" or "host/path" in lower case;
    // nothing when it names no host. The settings page stores this form.
    static std::optional<std::wstring> NormalEntry(std::wstring_view entry);

private:
    struct Entry
    {
        std::wstring host;
        std::wstring path;
    };

    bool m_enabled = false;
    bool m_allSites = false;
    std::vector<Entry> m_trusted;
};
