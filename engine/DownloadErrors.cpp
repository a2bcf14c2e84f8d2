/*
 * Keeps the table of download result codes with their English texts and string-table ids, and
 * answers the text for a code. The built-in texts seed one TranslatedTexts object on first use.
 * The position of a row in kBuiltinRows is the index that object is asked for, so both must keep
 * the same order. FormatDownloadError puts the code into the "%08x" placeholder.
 */
#include "engine/DownloadErrors.h"

#include "foundation/TranslatedTexts.h"

#include <cstdio>
#include <optional>
#include <string_view>

namespace {

struct BuiltinRow
{
    HRESULT code;
    const wchar_t* text;
    std::uint32_t stringId;
};

// Table order is lookup order: the first row with a code wins.
constexpr BuiltinRow kBuiltinRows[] = {
    {INET_E_INVALID_URL, L"Invalid URL/Bad Syntax", 373},
    {INET_E_NO_SESSION, L"Session cannot be found", 384},
    {INET_E_CANNOT_CONNECT, L"Host unrechable", 371},
    {INET_E_RESOURCE_NOT_FOUND, L"Host not found/DNS error", 370},
    {INET_E_OBJECT_NOT_FOUND, L"Object not found", 378},
    {INET_E_DATA_NOT_AVAILABLE, L"Document does not contain any data", 376},
    {INET_E_DOWNLOAD_FAILURE, L"Data transfer failed", 367},
    {INET_E_AUTHENTICATION_REQUIRED, L"Authentication required", 362},
    {INET_E_NO_VALID_MEDIA, L"No vaild media presents", 377},
    {INET_E_CONNECTION_TIMEOUT, L"Connection timeout", 366},
    {INET_E_INVALID_REQUEST, L"Invalid request", 372},
    {INET_E_UNKNOWN_PROTOCOL, L"Unknown protocol", 385},
    {INET_E_SECURITY_PROBLEM, L"Security problem", 383},
    {INET_E_CANNOT_LOAD_DATA, L"Can't load data", 364},
    {INET_E_CANNOT_INSTANTIATE_OBJECT, L"Cannot instantiate object", 363},
    {INET_E_REDIRECT_FAILED, L"Redirect failed", 0},
    {INET_E_REDIRECT_TO_DIR, L"Redirected to directory instead of document", 381},
    {INET_E_CANNOT_LOCK_REQUEST, L"Can't lock request", 365},
    {ZK_E_MIME_NOT_ALLOWED, L"MIME protocol not allowed", 375},
    {ZK_E_TOO_LARGE, L"Document is too large to process", 368},
    {ZK_E_SKIPPED_THIS_SCAN, L"Marked to skip during this scan", 374},
    {ZK_E_SKIPPED_BY_RULE, L"Skipped by rule", 225},
    {ZK_E_DOMAIN_BLACKLISTED, L"Domain blacklisted", 230},
    {ZK_E_REDIRECT_NOT_DOWNLOADED, L"Redirect using unsupported transfer protocol", 631},
    {E_ABORT, L"Aborted", 360},
    {E_OUTOFMEMORY, L"Out of memory", 379},
    {E_ACCESSDENIED, L"Access denied", 361},
    {E_FAIL, L"Failed by unknown reason: 0x%08x", 369},
    {ZK_S_REDIRECTED, L"Redirected", 382},
};
constexpr std::size_t kRowCount = std::size(kBuiltinRows);
// Adding or removing a row means changing this count as well.
static_assert(kRowCount == 29);

constexpr std::wstring_view kPlaceholder = L"%08x";

std::vector<TranslatedTexts::Builtin> BuiltinTexts()
{
    std::vector<TranslatedTexts::Builtin> builtins;
    for (const BuiltinRow& row : kBuiltinRows)
        builtins.push_back({row.text, row.stringId});
    return builtins;
}

TranslatedTexts& TheTexts()
{
    // Built on the first call, so it exists whenever a caller first needs it, whatever the order
    // of static initialisation. C++ makes that first construction thread-safe.
    static TranslatedTexts texts(BuiltinTexts());
    return texts;
}

// The index of the first row with the code.
std::optional<std::size_t> FindRow(HRESULT code)
{
    for (std::size_t i = 0; i < kRowCount; ++i)
        if (kBuiltinRows[i].code == code)
            return i;
    return std::nullopt;
}

} // namespace

std::wstring GetDownloadErrorText(HRESULT code)
{
    std::optional<std::size_t> row = FindRow(code);
    // A negative code with no row, such as 0x800C0099, gets the E_FAIL text, whose placeholder
    // then shows that code. S_OK has no row, so it yields an empty text.
    if (!row && code < 0)
        row = FindRow(E_FAIL);
    return row ? TheTexts().Text(*row) : std::wstring();
}

std::wstring FormatDownloadError(HRESULT code)
{
    std::wstring text = GetDownloadErrorText(code);
    wchar_t hex[9];
    // Nine characters hold the eight digits and the terminator. The cast keeps the 32-bit pattern
    // of a negative code, so the code above prints as 800c0099.
    std::swprintf(hex, std::size(hex), L"%08x", static_cast<std::uint32_t>(code));
    const std::wstring_view digits(hex, 8);
    // Each new search starts after the inserted digits, so every placeholder is replaced and the
    // digits are never searched again.
    for (std::size_t at = text.find(kPlaceholder); at != std::wstring::npos;
         at = text.find(kPlaceholder, at + digits.size()))
        text.replace(at, kPlaceholder.size(), digits);
    return text;
}

void LoadDownloadErrorTexts(const DownloadErrorStringLoader& loadString)
{
    TheTexts().Load(loadString);
}
