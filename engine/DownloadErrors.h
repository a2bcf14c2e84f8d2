#pragma once
// Download result codes and the texts the user sees for them (queue views,
// exports, the search-engine test bench, transport messages).
//
// The texts start as the built-in English ones. LoadDownloadErrorTexts swaps
// in the user's language once at start-up, on the UI thread, before any
// download starts; every thread may look texts up at any time.
#include "platform/Types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// URL-moniker result codes.
constexpr HRESULT INET_E_INVALID_URL = MakeHResult(0x800C0002u);             // bad syntax
constexpr HRESULT INET_E_NO_SESSION = MakeHResult(0x800C0003u);              // no session
constexpr HRESULT INET_E_CANNOT_CONNECT = MakeHResult(0x800C0004u);          // host unreachable
constexpr HRESULT INET_E_RESOURCE_NOT_FOUND = MakeHResult(0x800C0005u);      // DNS failure
constexpr HRESULT INET_E_OBJECT_NOT_FOUND = MakeHResult(0x800C0006u);        // no such document
constexpr HRESULT INET_E_DATA_NOT_AVAILABLE = MakeHResult(0x800C0007u);      // empty reply
constexpr HRESULT INET_E_DOWNLOAD_FAILURE = MakeHResult(0x800C0008u);        // transfer broke off
constexpr HRESULT INET_E_AUTHENTICATION_REQUIRED = MakeHResult(0x800C0009u); // login refused
constexpr HRESULT INET_E_NO_VALID_MEDIA = MakeHResult(0x800C000Au);          // no usable media type
constexpr HRESULT INET_E_CONNECTION_TIMEOUT = MakeHResult(0x800C000Bu);      // timed out
constexpr HRESULT INET_E_INVALID_REQUEST = MakeHResult(0x800C000Cu);         // request refused
constexpr HRESULT INET_E_UNKNOWN_PROTOCOL = MakeHResult(0x800C000Du);        // scheme not served
constexpr HRESULT INET_E_SECURITY_PROBLEM = MakeHResult(0x800C000Eu);        // certificate or TLS
constexpr HRESULT INET_E_CANNOT_LOAD_DATA = MakeHResult(0x800C000Fu);        // data not loaded
constexpr HRESULT INET_E_CANNOT_INSTANTIATE_OBJECT = MakeHResult(0x800C0010u);
constexpr HRESULT INET_E_REDIRECT_FAILED = MakeHResult(0x800C0014u); // too many redirects
constexpr HRESULT INET_E_REDIRECT_TO_DIR = MakeHResult(0x800C0015u);
constexpr HRESULT INET_E_CANNOT_LOCK_REQUEST = MakeHResult(0x800C0016u);

// The program's own codes in the same range.
constexpr HRESULT ZK_E_MIME_NOT_ALLOWED = MakeHResult(0x800C0501u);   // content type refused
constexpr HRESULT ZK_E_TOO_LARGE = MakeHResult(0x800C0502u);          // over the size limit
constexpr HRESULT ZK_E_SKIPPED_THIS_SCAN = MakeHResult(0x800C0503u);  // marked to skip this scan
constexpr HRESULT ZK_E_SKIPPED_BY_RULE = MakeHResult(0x800C0504u);    // a rule skipped the item
constexpr HRESULT ZK_E_DOMAIN_BLACKLISTED = MakeHResult(0x800C0505u); // domain on the black list
// A redirect to a scheme that is not downloaded.
constexpr HRESULT ZK_E_REDIRECT_NOT_DOWNLOADED = MakeHResult(0x800C0506u);
// Not a failure: the download went on as a new item.
constexpr HRESULT ZK_S_REDIRECTED = 3;

// One row of the table.
struct ZK_DOWNLOAD_ERROR
{
    HRESULT code;
    std::wstring text;      // holds "%08x" where the code goes
    std::uint32_t stringId; // string-table id of the text; 0: the built-in text stays
};

// The text of the code's row, its placeholder left in. A code no row holds
// gives, when negative, the unknown-failure text, otherwise an empty text.
std::wstring GetDownloadErrorText(HRESULT code);

// The code's text ready to show: every "%08x" becomes the code in eight
// lower-case hexadecimal digits. Nothing else in the text is interpreted, so
// a translated text may hold any '%' safely.
std::wstring FormatDownloadError(HRESULT code);

// Answers the string-table text of an id, or nothing when it has none.
using DownloadErrorStringLoader = std::function<std::optional<std::wstring>(std::uint32_t id)>;

// Gives every row the loader's text for its string id; rows whose string the
// loader lacks (and the row with id 0) get their built-in text back.
void LoadDownloadErrorTexts(const DownloadErrorStringLoader& loadString);
