#pragma once
// Per host, at most a number of jobs in work at once: the fourth column of
// "AntiSpamList" (0 no limit; the "< default >" row's applies to hosts not
// listed). Owned and consulted by CAntiSpamFilter, which asks it only while
// "UseAntispam" is on; hosts are told apart by the job's dom_id.
//
// Threads: called inside CAntiSpamFilter's lock (the queue's locks before
// that); takes its own lock for each whole operation.
#include "filters/AntiSpamList.h"
#include "filters/CZelkQueueFilterBase.h"
#include "filters/JobsInWork.h"
#include "foundation/CSectionDebug.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CAntiSpamFilterThreads : public CZelkQueueFilterBase
{
public:
    CAntiSpamFilterThreads() = default;
    CAntiSpamFilterThreads(const CAntiSpamFilterThreads&) = delete;
    CAntiSpamFilterThreads& operator=(const CAntiSpamFilterThreads&) = delete;
    ~CAntiSpamFilterThreads() = default;

    // Held while the job's host has as many jobs in work as its limit.
    bool IsJobHeld(const ZK_JOB& job, int& value) override;
    void OnJobStarted(const ZK_JOB& job) override;
    // A second call for the same id changes nothing.
    void OnJobFinished(std::uint32_t jobId) override;
    // Forgets the jobs and the per-site limits (back with the next load).
    void Reset() override;
    // Reads "AntiSpamList".
    void LoadSettings() override;
    // The same from rows already read.
    void LoadRows(const std::vector<AntiSpamRow>& rows);

private:
    mutable CSectionDebug m_cs{L"CAntiSpamFilterThreads::m_cASFT"};
    std::unordered_map<std::uint32_t, unsigned> m_siteLimits;
    JobsInWork m_jobs; // by host
    unsigned m_defaultLimit = 1;
};
