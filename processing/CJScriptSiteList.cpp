/*
 * Decides per page whether its scripts are run, from three project settings that Load reads into
 * the two switches and the list of trusted host and path pairs. NormalEntry normalises each
 * tab-separated entry, and Load splits the result at its first slash. IsAllowed checks the
 * switches, parses the URL, tries each entry in turn, and on any match still requires the page
 * text to contain "script" in any case.
 */
#include "processing/CJScriptSiteList.h"

#include "foundation/GlobalSettings.h"
#include "foundation/TextFields.h"
#include "foundation/UrlParts.h"
#include "platform/Locale.h"

#include <algorithm>
#include <optional>

namespace {

bool HoldsScript(const std::wstring& text)
{
    return platform::ToLower(text).find(L"script") != std::wstring::npos;
}

bool IsHostCharacter(wchar_t c)
{
    return platform::IsAlnum(c) || c == L'.' || c == L'-' || c == L'_';
}

std::wstring_view WithoutPrefix(std::wstring_view text, std::wstring_view prefix)
{
    return text.substr(0, prefix.size()) == prefix ? text.substr(prefix.size()) : text;
}

} // namespace

void CJScriptSiteList::Load()
{
    m_enabled = theProjectSettings.GetBool(L"UseJScriptMachine");
    m_allSites = theProjectSettings.GetBool(L"JscriptAllSites");
    // Cleared first so a second Load replaces the list; with all sites on, the list stays empty
    // and IsAllowed never reaches it.
    m_trusted.clear();
    if (m_allSites)
        return;
    const std::wstring sites = theProjectSettings.GetString(L"JscriptTrustedSites");
    for (const std::wstring& field : SplitFields(sites, L'\t')) {
        const auto entry = NormalEntry(field);
        if (!entry)
            continue;
        // min turns npos into the size, so an entry without a slash gets an empty path, which
        // every page path starts with.
        const std::size_t slash = std::min(entry->find(L'/'), entry->size());
        m_trusted.push_back({entry->substr(0, slash), entry->substr(slash)});
    }
}

std::optional<std::wstring> CJScriptSiteList::NormalEntry(std::wstring_view entry)
{
    const std::wstring piece = platform::ToLower(platform::Trim(entry));
    std::wstring_view rest = WithoutPrefix(WithoutPrefix(piece, L"http://"), L"https://");
    const std::size_t slash = std::min(rest.find(L'/'), rest.size());
    std::wstring_view host = rest.substr(0, slash);
    // Lower-casing came first, so "Shop.Example.com:8080/a" gives host "shop.example.com" and
    // entry "shop.example.com/a"; the port is dropped but the path kept.
    host = host.substr(0, host.find(L':'));
    while (!host.empty() && host.back() == L'.')
        host.remove_suffix(1);
    // A host left empty by trailing dots or a port alone, or holding any character other than
    // letters, digits, dot, hyphen or underscore, rejects the whole entry.
    if (host.empty() || !std::all_of(host.begin(), host.end(), IsHostCharacter))
        return std::nullopt;
    return std::wstring(host) + std::wstring(rest.substr(slash));
}

bool CJScriptSiteList::IsAllowed(const std::wstring& url, const std::wstring& text) const
{
    if (!m_enabled)
        return false;
    if (m_allSites)
        return HoldsScript(text);
    UrlParts parts;
    if (m_trusted.empty() || !parts.Parse(url))
        return false;
    const std::wstring scheme = parts.Scheme();
    const std::optional<std::wstring> found = parts.Host();
    if ((scheme != L"http" && scheme != L"https") || !found)
        return false;
    const std::wstring host = platform::ToLower(*found);
    // Lower-cased because entry paths are stored lower-cased, so path matching ignores case.
    const std::wstring path = platform::ToLower(parts.Path(false));
    for (const Entry& entry : m_trusted) {
        const bool hostMatches =
            host == entry.host || (host.size() > entry.host.size() && host.ends_with(entry.host) &&
                                   host[host.size() - entry.host.size() - 1] == L'.');
        if (hostMatches && path.starts_with(entry.path))
            return HoldsScript(text);
    }
    return false;
}
