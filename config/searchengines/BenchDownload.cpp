/*
 * Runs a single FileDownload for the test bench and hands its result to a Done callback on the UI
 * thread. Start records the download under a new generation number. OnCallback, on the download
 * thread, only queues Complete through the owner with the generation it read. Complete ignores any
 * call whose generation has since moved on through Cancel or a later Start.
 */
#include "config/searchengines/BenchDownload.h"

#include "engine/FileDownload.h"

#include <wx/event.h>

namespace {

constexpr std::uint32_t kTimeoutSeconds = 30;

} // namespace

bool BenchDownload::Start(const std::wstring& url, const std::wstring& headers, Done done)
{
    if (m_download)
        return false;
    // Raising the generation first makes any completion still queued from an earlier download
    // stale.
    ++m_generation;
    m_url = url;
    m_done = std::move(done);
    m_download = new FileDownload();
    m_download->SetTimeout(kTimeoutSeconds);
    m_download->SetCallback(&BenchDownload::OnCallback, this);
    if (m_download->StartLoad(url, {}, {}, {}, headers, true) < 0) {
        // Cancel releases the half-started download and clears done, so nothing stays recorded.
        Cancel();
        return false;
    }
    return true;
}

void BenchDownload::Cancel()
{
    ++m_generation;
    m_done = nullptr;
    if (!m_download)
        return;
    // The callback is cleared before the release, so no later call from the download reaches this
    // object.
    m_download->SetCallback(nullptr, nullptr);
    m_download->SafeRelease(nullptr);
    m_download = nullptr;
}

// On the download thread: only the thread jump.
void BenchDownload::OnCallback(void* context, std::uint32_t code, void*)
{
    if (code != FD_CODE_FINISHED || !context)
        return;
    auto* self = static_cast<BenchDownload*>(context);
    const unsigned generation = self->m_generation;
    self->m_owner.CallAfter([self, generation] { self->Complete(generation); });
}

void BenchDownload::Complete(unsigned generation)
{
    if (generation != m_generation || !m_download)
        return;
    TEST_DOWNLOAD download;
    download.result = m_download->GetResult();
    download.bytes = m_download->GetData(true);
    m_download->GetHeaderInfo(download.sentHeaders);
    m_download->GetResponseHeaders(download.receivedHeaders);
    download.finalUrl = m_download->GetRedirectUrl();
    if (download.finalUrl.empty())
        download.finalUrl = m_url;
    // done is taken out before Cancel, which would clear it. Cancel also clears the recorded
    // download, so done may call Start again.
    const Done done = std::move(m_done);
    Cancel();
    if (done)
        done(std::move(download));
}
