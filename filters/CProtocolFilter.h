#pragma once
// The handler of one or more pseudo-URL schemes ("search"), and at the same
// time the pass-through handler that every other URL reaches: it leaves the
// URL and the document as they are. Handlers keep no state of their own and
// are called from download slots, parsing workers and the UI at once.
#include <string>
#include <string_view>
#include <vector>

struct DOWNLOAD_REQUEST;

class CProtocolFilter
{
public:
    // ProcessDocument's answer for a document that goes on unchanged.
    static constexpr int kUnchanged = -1;

    virtual ~CProtocolFilter() = default;

    // The real address behind url (the referrer of links found on its page,
    // the text copied to the clipboard).
    virtual std::wstring TranslateUrl(std::wstring_view url) const;
    // The address a slot downloads for url, empty to take url itself; may
    // set the request's switches.
    virtual std::wstring PrepareDownload(std::wstring_view url, DOWNLOAD_REQUEST& request) const;
    // Rewrites the decoded document of url, which was downloaded from
    // finalUrl (after silent redirects; empty when unknown): kUnchanged, 0
    // when there is no document any more, or the new text's length.
    virtual int ProcessDocument(std::wstring& text, std::wstring_view url,
                                std::wstring_view finalUrl) const;

    const std::vector<std::wstring>& Schemes() const { return m_schemes; }

protected:
    std::vector<std::wstring> m_schemes; // without "://"
};
