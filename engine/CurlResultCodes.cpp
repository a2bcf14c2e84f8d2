/*
 * Maps a libcurl result to the engine's download HRESULT in one place. TLS and certificate
 * failures are grouped first into INET_E_SECURITY_PROBLEM. A switch then picks the code for the
 * other results, and any result it does not list becomes E_FAIL.
 */
#include "engine/CurlResultCodes.h"

#include "engine/DownloadErrors.h"

namespace {

bool IsTlsFailure(CURLcode code)
{
    switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
        return true;
    default:
        return false;
    }
}

} // namespace

HRESULT DownloadCodeFromCurl(CURLcode code, HRESULT stopCode)
{
    // This check runs before the switch, so the fifteen TLS codes need no case of their own there.
    if (IsTlsFailure(code))
        return INET_E_SECURITY_PROBLEM;
    switch (code) {
    case CURLE_OK:
        return S_OK;
    case CURLE_URL_MALFORMAT:
        return INET_E_INVALID_URL;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return INET_E_UNKNOWN_PROTOCOL;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return INET_E_RESOURCE_NOT_FOUND;
    case CURLE_COULDNT_CONNECT:
        return INET_E_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT:
        return INET_E_CONNECTION_TIMEOUT;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        return INET_E_DOWNLOAD_FAILURE;
    case CURLE_GOT_NOTHING:
        return INET_E_DATA_NOT_AVAILABLE;
    case CURLE_LOGIN_DENIED:
        return INET_E_AUTHENTICATION_REQUIRED;
    case CURLE_FILE_COULDNT_READ_FILE:
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return INET_E_OBJECT_NOT_FOUND;
    case CURLE_TOO_MANY_REDIRECTS:
        return INET_E_REDIRECT_FAILED;
    case CURLE_FILESIZE_EXCEEDED:
        return ZK_E_TOO_LARGE;
    case CURLE_OUT_OF_MEMORY:
        return E_OUTOFMEMORY;
    // These results come from a callback that asked for an abort, or from a write callback that
    // took fewer bytes than it was given. The stop code recorded before that explains why, for
    // example ZK_E_TOO_LARGE. Without a stop code that Failed accepts, the result is E_ABORT.
    case CURLE_ABORTED_BY_CALLBACK:
    case CURLE_WRITE_ERROR:
        return Failed(stopCode) ? stopCode : E_ABORT;
    default:
        return E_FAIL;
    }
}
