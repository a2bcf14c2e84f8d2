/*
 * Gives the fixed English status line for a download's final HRESULT, found by a linear search of
 * a small table.
 */
#include "engine/DownloadStatusText.h"

#include "engine/DownloadErrors.h"

namespace {

struct StatusRow
{
    HRESULT code;
    const wchar_t* text;
};

// First match wins.
constexpr StatusRow kStatusRows[] = {
    {INET_E_INVALID_URL, L"ERROR: Invalid URL"},
    {INET_E_NO_SESSION, L"ERROR: Session not exists"},
    {INET_E_CANNOT_CONNECT, L"ERROR: Can't connect to host"},
    {INET_E_RESOURCE_NOT_FOUND, L"ERROR: Host not found (DNS)"},
    {INET_E_OBJECT_NOT_FOUND, L"ERROR: Object not found"},
    {INET_E_DATA_NOT_AVAILABLE, L"ERROR: Document does not contain any data"},
    {INET_E_DOWNLOAD_FAILURE, L"ERROR: Data transfer failed"},
    {INET_E_AUTHENTICATION_REQUIRED, L"ERROR: Authentication required"},
    {INET_E_NO_VALID_MEDIA, L"ERROR: No vaild media presents"},
    {INET_E_CONNECTION_TIMEOUT, L"ERROR: Connection timeout"},
    {INET_E_INVALID_REQUEST, L"ERROR: Invalid request"},
    {INET_E_UNKNOWN_PROTOCOL, L"ERROR: Unknown protocol"},
    {INET_E_SECURITY_PROBLEM, L"ERROR: Security problem"},
    {INET_E_CANNOT_LOAD_DATA, L"ERROR: Can't load data"},
    {INET_E_CANNOT_INSTANTIATE_OBJECT, L"ERROR: Cannot instantiate object"},
    {INET_E_REDIRECT_FAILED, L"ERROR: Redirect failed"},
    {INET_E_REDIRECT_TO_DIR, L"ERROR: Redirected to directory instead of document"},
    {INET_E_CANNOT_LOCK_REQUEST, L"ERROR: Can't lock request"},
    {S_OK, L"DOWNLOAD STATUS: Success"},
    {E_FAIL, L"DOWNLOAD STATUS: Failed"},
    {E_ABORT, L"DOWNLOAD STATUS: Aborted"},
    {E_OUTOFMEMORY, L"ERROR: Out of memory"},
    {E_ACCESSDENIED, L"ERROR: Access denied"},
};

} // namespace

// The first row whose code equals hr wins. The texts are literals, so the pointer stays valid for
// the whole run. The program's ZK codes have no row here, so ZK_E_TOO_LARGE, for one, gets "ERROR:
// Unknown error code". S_OK, which the error-text table lacks, has a line of its own here.
const wchar_t* GetDownloadStatusText(HRESULT hr)
{
    for (const StatusRow& row : kStatusRows)
        if (row.code == hr)
            return row.text;
    return L"ERROR: Unknown error code";
}
