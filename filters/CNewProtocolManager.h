#pragma once
// The pseudo-URL registry: finds the handler of a URL's scheme (a URL of
// any other scheme reaches the pass-through handler, so callers never test
// schemes themselves), and converts downloaded bytes by the URL's extension
// before they are decoded (".txt" files become lists of their web
// addresses, ".swf" movies become HTML, stray zero bytes become blanks).
//
// One global object, theProtocolManager. Its entries are fixed when it is
// built, before any download can run, so every thread may call it at once
// without a lock.
#include "filters/CProtocolFilter.h"
#include "filters/CSearchProtocol.h"
#include "filters/CUSAGEOProtocol.h"

#include <string>
#include <string_view>
#include <vector>

class CNewProtocolManager
{
public:
    struct PM_ITEM
    {
        std::wstring scheme;
        const CProtocolFilter* handler; // not owned
    };

    CNewProtocolManager();
    CNewProtocolManager(const CNewProtocolManager&) = delete;
    CNewProtocolManager& operator=(const CNewProtocolManager&) = delete;

    // One entry per scheme of the handler; a null handler adds nothing.
    void RegisterProtocol(const CProtocolFilter* handler);
    // The handler of url's scheme (case does not count); never null.
    const CProtocolFilter& FindProtocol(std::wstring_view url) const;

    std::wstring TranslateUrl(std::wstring_view url) const;
    std::wstring PrepareDownload(std::wstring_view url, DOWNLOAD_REQUEST& request) const;
    int ProcessDocument(std::wstring& text, std::wstring_view url,
                        std::wstring_view finalUrl = {}) const;

    // http, https, ftp, file, search and usageo, in any case.
    static bool IsKnownScheme(std::wstring_view scheme);
    // May replace bytes; returns the new length (0: no document).
    std::size_t ConvertDocument(std::string& bytes, std::wstring_view url) const;

private:
    std::vector<PM_ITEM> m_entries;
    CProtocolFilter m_passThrough;
    CSearchProtocol m_search;
    CUSAGEOProtocol m_usageo;
};

extern CNewProtocolManager theProtocolManager;
