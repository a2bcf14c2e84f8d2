/*
 * Owns one multi handle, made after libcurl's global setup; every method checks for a null handle
 * and then does nothing.
 */
#include "engine/CurlMulti.h"

#include "foundation/CurlGlobal.h"

CurlMulti::CurlMulti()
{
    if (EnsureCurlGlobalInit())
        m_multi = curl_multi_init();
}

CurlMulti::~CurlMulti()
{
    if (m_multi)
        curl_multi_cleanup(m_multi);
}

void CurlMulti::SetMaxConnections(long count)
{
    if (m_multi)
        curl_multi_setopt(m_multi, CURLMOPT_MAXCONNECTS, count);
}

bool CurlMulti::Add(CURL* easy)
{
    return m_multi && easy && curl_multi_add_handle(m_multi, easy) == CURLM_OK;
}

void CurlMulti::Remove(CURL* easy)
{
    if (m_multi && easy)
        curl_multi_remove_handle(m_multi, easy);
}

void CurlMulti::Wait(int timeoutMs)
{
    // No extra sockets are watched; curl_multi_poll also returns early on curl_multi_wakeup.
    if (m_multi)
        curl_multi_poll(m_multi, nullptr, 0, timeoutMs, nullptr);
}

void CurlMulti::Wakeup()
{
    if (m_multi)
        curl_multi_wakeup(m_multi);
}

void CurlMulti::Perform(const DoneHandler& done)
{
    if (!m_multi)
        return;
    int running = 0;
    // One perform step, then every queued message is drained; only finished transfers are handed
    // on, and other kinds are skipped.
    curl_multi_perform(m_multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURL* const easy = message->easy_handle;
        const CURLcode code = message->data.result;
        curl_multi_remove_handle(m_multi, easy); // invalidates message
        done(easy, code);
    }
}
