/*
 * Keeps the proxy texts for download items, rebuilt by LoadSettings from the proxy file and then
 * from the custom list, so lines of the file get the lower indexes. Every member method takes
 * m_cs. LoadSettings and AssignProxyIndex call methods that take m_cs again while it is held, so
 * the lock has to admit the same thread twice. MaskPassword and its helpers work on text alone and
 * touch no state.
 */
#include "filters/CProxyFilter.h"

#include "engine/ZK_JOB.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "platform/Locale.h"

#include <mutex>
#include <utility>

namespace {

// The byte-order mark picks the decoding and is dropped. For big-endian UTF-16, each byte pair
// after the mark is swapped in place, so FE FF 00 41 becomes FE FF 41 00 and goes through the
// little-endian decoder. An odd last byte is left unswapped.
std::wstring DecodeListFile(std::string bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return FromUtf8(std::string_view(bytes).substr(3));
    if (bytes.starts_with("\xFF\xFE"))
        return FromUtf16LeBytes(std::string_view(bytes).substr(2));
    if (bytes.starts_with("\xFE\xFF")) {
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            std::swap(bytes[i], bytes[i + 1]);
        return FromUtf16LeBytes(std::string_view(bytes).substr(2));
    }
    return FromUtf8(bytes);
}

// "user:secret@host" -> "user:****@host"; the part of one proxy entry.
std::wstring MaskEntry(std::wstring_view entry)
{
    const std::size_t scheme = entry.find(L"://");
    const std::size_t authority = scheme == std::wstring_view::npos ? 0 : scheme + 3;
    const std::size_t at = entry.rfind(L'@');
    if (at == std::wstring_view::npos || at < authority)
        return std::wstring(entry);
    const std::size_t colon = entry.find(L':', authority);
    if (colon == std::wstring_view::npos || colon > at)
        return std::wstring(entry);
    return std::wstring(entry.substr(0, colon + 1)) + L"****" + std::wstring(entry.substr(at));
}

} // namespace

void CProxyFilter::LoadSettings()
{
    const bool useFile = theAppSettings.GetBool(L"UseProxyFile");
    const bool useList = theAppSettings.GetBool(L"CustomProxy");
    std::scoped_lock lock(m_cs);
    m_current = -1;
    m_proxies.clear();
    m_rotate = theAppSettings.GetBool(L"ProxyOnly");
    // This flag follows the switches alone, so an enabled source that yields no line still counts
    // and leads AssignProxyIndex to JOB_PROXY_MISSING.
    m_configured = useFile || useList;
    if (useFile)
        LoadProxyFile(theAppSettings.GetString(L"ProxyFile"));
    if (useList)
        ParseProxyList(theAppSettings.GetString(L"ProxyList"));
    // With rotation on but no proxy, "ProxyOnly" is cleared in the store too. Every other case
    // starts at index 0, and NextProxyIndex still answers -1 while the list is empty.
    if (m_proxies.empty() && m_rotate) {
        m_rotate = false;
        theAppSettings.SetBool(L"ProxyOnly", false);
    } else {
        m_current = 0;
    }
}

int CProxyFilter::NextProxyIndex()
{
    std::scoped_lock lock(m_cs);
    if (m_proxies.empty())
        return -1;
    if (m_rotate)
        m_current = m_current + 1 < static_cast<int>(m_proxies.size()) ? m_current + 1 : 0;
    return m_current;
}

int CProxyFilter::AssignProxyIndex()
{
    std::scoped_lock lock(m_cs);
    if (m_proxies.empty())
        return m_configured ? JOB_PROXY_MISSING : JOB_NO_PROXY;
    return NextProxyIndex();
}

std::wstring CProxyFilter::GetProxy(int index) const
{
    std::scoped_lock lock(m_cs);
    // An index of -1, or one left over from a longer list, gives empty text.
    if (index < 0 || index >= static_cast<int>(m_proxies.size()))
        return {};
    return m_proxies[static_cast<std::size_t>(index)];
}

void CProxyFilter::ParseProxyList(std::wstring_view text)
{
    std::scoped_lock lock(m_cs);
    while (!text.empty()) {
        // npos becomes the text's size, so the last line needs no line end. For example, "a\r\nb"
        // yields "a", an empty piece that is skipped, and "b".
        const std::size_t end = std::min(text.find_first_of(L"\r\n"), text.size());
        std::wstring line = platform::Trim(text.substr(0, end));
        if (!line.empty())
            m_proxies.push_back(std::move(line));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

void CProxyFilter::LoadProxyFile(const std::wstring& path)
{
    std::string bytes;
    // An empty path, a failed read or an empty file leaves the list unchanged.
    if (path.empty() || !ReadFileBytes(path, bytes) || bytes.empty())
        return;
    ParseProxyList(DecodeListFile(std::move(bytes)));
}

std::wstring CProxyFilter::MaskPassword(std::wstring_view proxy)
{
    std::wstring shown;
    while (true) {
        const std::size_t end = proxy.find(L';');
        std::wstring_view entry = proxy.substr(0, end);
        // "http=user:secret@host:port": the name before '=' is no user.
        const std::size_t equals = entry.find(L'=');
        const std::size_t at = entry.find(L'@');
        // '=' only counts when it comes before any '@'. So "http=u:pw@h:1;socks=h2:2" keeps
        // "http=" and "socks=" and masks only "pw".
        if (equals != std::wstring_view::npos && (at == std::wstring_view::npos || equals < at)) {
            shown += entry.substr(0, equals + 1);
            entry.remove_prefix(equals + 1);
        }
        shown += MaskEntry(entry);
        // The last entry has no ';' after it; a trailing ';' gives an empty last entry that adds
        // nothing.
        if (end == std::wstring_view::npos)
            return shown;
        shown += L';';
        proxy.remove_prefix(end + 1);
    }
}
