#pragma once
// Turns "item i of n" into the percentages a CSaveProgress is told: each
// value once, never 100 on the way (100 means done, told by Done).
#include "foundation/CSaveProgress.h"

#include <cstdint>

class ProgressCounter
{
public:
    ProgressCounter(CSaveProgress* progress, std::uint64_t total)
        : m_progress(progress), m_total(total)
    {
    }

    // Before item `done` (counted from 0).
    void At(std::uint64_t done)
    {
        if (!m_progress)
            return;
        const int percent = SavePercent(done, m_total);
        if (percent != m_last && percent != 100) {
            m_last = percent;
            m_progress->OnProgress(percent);
        }
    }
    bool Cancelled() const { return IsSaveCancelled(m_progress); }
    void Done() { ReportSaveProgress(m_progress, 100); }

private:
    CSaveProgress* m_progress;
    std::uint64_t m_total;
    int m_last = -1;
};
