#include "filters/CNewProtocolManager.h"

#include "foundation/CFilePath.h"
#include "foundation/MarkupEscape.h"
#include "foundation/RegExpCache.h"
#include "foundation/UrlHelpers.h"
#include "platform/Locale.h"
#include "processing/Swf2HtmlConverterBUFF.h"

#include <algorithm>
#include <cstring>

CNewProtocolManager theProtocolManager;

namespace {

// A web address and the blanks after it.
constexpr std::string_view kTextAddress = "/(https*:\\/\\/\\S+)\\s*/i";

// Each web address of a plain-text file becomes an anchor; the blanks after
// it go with it. The address is escaped, so a file holding markup cannot
// add elements of its own.
bool LinkTextAddresses(std::string& bytes)
{
    const auto expression = RegExpCache<char>::Shared().Get(kTextAddress);
    if (!expression)
        return false;
    std::string result;
    std::string_view rest = bytes;
    std::size_t start = 0, end = 0;
    while (!rest.empty() && expression->FindFirst(rest, start, end) && end > start) {
        std::string_view address = rest.substr(start, end - start);
        while (!address.empty() && std::strchr(" \t\r\n\f\v", address.back()))
            address.remove_suffix(1);
        const std::string escaped = EscapeMarkup(address);
        result.append(rest.substr(0, start));
        result += "<a href=\"" + escaped + "\">" + escaped + "</a>";
        rest.remove_prefix(end);
    }
    result.append(rest);
    bytes = std::move(result);
    return true;
}

bool HasUtf16ByteOrderMark(std::string_view bytes)
{
    return bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                 (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
}

// Zero bytes inside a document (all but the last byte) become blanks, so
// the text is not cut at the first one. UTF-16 text has zeros by nature.
void BlankZeros(std::string& bytes)
{
    if (bytes.size() <= 1 || HasUtf16ByteOrderMark(bytes) || bytes.find('\0') == std::string::npos)
        return;
    std::replace(bytes.begin(), bytes.end() - 1, '\0', ' ');
}

} // namespace

CNewProtocolManager::CNewProtocolManager()
{
    RegisterProtocol(&m_search);
    RegisterProtocol(&m_usageo);
}

void CNewProtocolManager::RegisterProtocol(const CProtocolFilter* handler)
{
    if (!handler)
        return;
    for (const std::wstring& scheme : handler->Schemes())
        m_entries.push_back({scheme, handler});
}

const CProtocolFilter& CNewProtocolManager::FindProtocol(std::wstring_view url) const
{
    // A URL that parses has its scheme before its first ":", so when no
    // registered scheme is written there (every web page), the parse is
    // spared: it could only lead to the pass-through.
    const std::wstring_view written = url.substr(0, url.find(L':'));
    if (std::none_of(m_entries.begin(), m_entries.end(), [written](const PM_ITEM& entry) {
            return platform::EqualsNoCase(entry.scheme, written);
        }))
        return m_passThrough;
    std::wstring scheme;
    if (!GetUrlScheme(url, scheme) || scheme.empty())
        return m_passThrough;
    for (const PM_ITEM& entry : m_entries)
        if (platform::EqualsNoCase(entry.scheme, scheme))
            return *entry.handler;
    return m_passThrough;
}

std::wstring CNewProtocolManager::TranslateUrl(std::wstring_view url) const
{
    return FindProtocol(url).TranslateUrl(url);
}

std::wstring CNewProtocolManager::PrepareDownload(std::wstring_view url,
                                                  DOWNLOAD_REQUEST& request) const
{
    return FindProtocol(url).PrepareDownload(url, request);
}

int CNewProtocolManager::ProcessDocument(std::wstring& text, std::wstring_view url,
                                         std::wstring_view finalUrl) const
{
    return FindProtocol(url).ProcessDocument(text, url, finalUrl);
}

bool CNewProtocolManager::IsKnownScheme(std::wstring_view scheme)
{
    for (const wchar_t* known : {L"http", L"https", L"ftp", L"file", L"search", L"usageo"})
        if (platform::EqualsNoCase(scheme, known))
            return true;
    return false;
}

std::size_t CNewProtocolManager::ConvertDocument(std::string& bytes, std::wstring_view url) const
{
    if (bytes.empty())
        return 0;
    const CFilePath path{std::wstring(url)};
    if (path.IsExtensionEqual(L"txt")) {
        LinkTextAddresses(bytes);
    } else if (path.IsExtensionEqual(L"swf")) {
        // The page, or a header fault's message; nothing when the movie
        // gives neither.
        std::string page;
        Swf2HtmlConverterBUFF().Convert(bytes.data(), bytes.size(), &page);
        bytes = std::move(page);
    } else {
        BlankZeros(bytes);
    }
    return bytes.size();
}
