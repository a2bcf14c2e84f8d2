/*
 * Starts count downloads of one URL, each through its own owned low transport that reports to an
 * EndRecorder and shares the given bandwidth limit. Results waits on the recorders' events against
 * one deadline and reads each transport's result code. Stop aborts the transports once and then
 * collects results within the hang guard. The destructor stops first, then releases each transport
 * and waits for its release event; the recorders are destroyed only after the destructor body, so
 * they are still alive while each release runs.
 */
#include "tests/support/ThrottledDownloads.h"

#include "engine/CLowTransportIMoniker.h"
#include "engine/CZelkTransportBase.h"
#include "engine/DOWNLOAD_REQUEST.h"
#include "foundation/TextCodec.h"
#include "platform/Waitable.h"
#include "tests/support/HangGuard.h"

#include <algorithm>
#include <chrono>

// The slot side of one download: only notes that it ended.
class EndRecorder final : public CZelkTransportBase
{
public:
    EndRecorder() : CZelkTransportBase(L"end recorder") {}
    ~EndRecorder() override = default;

    int OnLowTransportNotify(int code) override
    {
        // Any code but 1 counts as the end; the event is manual-reset, so it stays set for Ended
        // and Results.
        if (code != 1)
            ended.Set();
        return 0;
    }
    HRESULT Start(const ZK_JOB*) override { return E_FAIL; }
    HRESULT Abort() override { return E_FAIL; }
    HRESULT GetError(std::wstring&, std::wstring&) override { return S_OK; }
    void ReleaseWith(platform::Event*) override {}

    platform::Event ended{platform::Event::ResetMode::Manual};
};

ThrottledDownloads::ThrottledDownloads(BANDWIDTH_LIMIT& limit, const std::string& url, int count,
                                       std::uint32_t timeoutSeconds)
{
    DOWNLOAD_REQUEST request;
    request.url = FromUtf8(url);
    request.timeoutSeconds = timeoutSeconds;
    for (int i = 0; i < count; ++i) {
        m_owners.push_back(std::make_unique<EndRecorder>());
        CLowTransportIMoniker* transport = CLowTransportIMoniker::CreateOwned();
        if (!transport)
            continue;
        m_transports.push_back(transport);
        transport->SetOwner(m_owners.back().get());
        transport->SetBandwidthLimit(&limit);
        transport->StartDownload(&request);
    }
}

ThrottledDownloads::~ThrottledDownloads()
{
    Stop();
    for (CLowTransportIMoniker* transport : m_transports) {
        platform::Event gone(platform::Event::ResetMode::Manual);
        // Each release gets its own event, waited for up to the hang guard, so one stuck release
        // delays teardown by at most that long.
        transport->ReleaseWith(&gone);
        gone.Wait(kHangGuardMs);
    }
}

int ThrottledDownloads::Ended() const
{
    int ended = 0;
    for (const auto& owner : m_owners)
        ended += owner->ended.IsSet() ? 1 : 0;
    return ended;
}

std::vector<HRESULT> ThrottledDownloads::Results(std::uint32_t withinMs)
{
    using Clock = std::chrono::steady_clock;
    // One deadline covers all downloads. With withinMs 1000 and a first download that takes 700
    // ms, the second is waited for at most 300 ms; downloads reached after the deadline get a zero
    // wait and only have their state read.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(withinMs);
    std::vector<HRESULT> results;
    for (std::size_t i = 0; i < m_transports.size(); ++i) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::max(deadline - Clock::now(), Clock::duration::zero()));
        m_owners[i]->ended.Wait(static_cast<std::uint32_t>(left.count()));
        results.push_back(m_transports[i]->GetResultCode());
    }
    return results;
}

std::vector<HRESULT> ThrottledDownloads::Stop()
{
    // Aborts only once; a later Stop only collects the results again.
    if (!m_stopped) {
        m_stopped = true;
        for (CLowTransportIMoniker* transport : m_transports)
            transport->AbortDownload();
    }
    return Results(kHangGuardMs);
}
