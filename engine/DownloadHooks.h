#pragma once
// Where a download asks the subsystems around it: the user-agent choice, the
// content-type check and the pseudo-URL protocols (theProtocolManager).
//
// Called on the threads the comments name; each call is short and takes no
// lock of the caller.
#include <string>
#include <string_view>

class CFilterUserAgent;
struct DOWNLOAD_REQUEST;

// Download thread, as the connection starts: the user agent for a request to
// serverAddress, as the filter chooses (none: userAgent stays).
void ChooseUserAgent(CFilterUserAgent* filter, std::wstring_view serverAddress,
                     std::wstring& userAgent);

// Download thread, on the final response: true when its content type may be
// downloaded (theContentTypeFilter); contentType receives the type the
// headers name.
bool IsContentTypeAllowed(std::wstring_view responseHeaders, std::wstring& contentType);

// Slot, before the start: the address to download for a pseudo-URL (empty:
// the item's URL as it is); may also change the request.
std::wstring PrepareDownload(std::wstring_view itemUrl, DOWNLOAD_REQUEST& request);
// Slot, on the downloaded bytes of the item: may replace them.
void ConvertDocument(std::string& bytes, std::wstring_view itemUrl);
// Slot, on the decoded text of the item, downloaded from finalUrl (where
// redirects followed inside the download ended; empty when unknown): may
// replace it; false when the item has no document to parse.
bool ProcessDocument(std::wstring& text, std::wstring_view itemUrl, std::wstring_view finalUrl);
