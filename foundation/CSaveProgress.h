#pragma once
// Progress and cancel for a long file writer or reader. The writer calls
// OnProgress and IsCancelled from whatever thread it runs on; the owner (a
// dialog, a test) calls SetCancel from any other. A writer that sees the flag
// set stops and answers failure. Writers take a CSaveProgress* that may be
// null: no progress is shown and nothing cancels (see the helpers below).
#include <atomic>

class CSaveProgress
{
public:
    CSaveProgress() = default;
    CSaveProgress(const CSaveProgress&) = delete;
    CSaveProgress& operator=(const CSaveProgress&) = delete;
    virtual ~CSaveProgress() = default;

    void SetCancel(bool cancel) { m_bCancel.store(cancel ? 1 : 0); }
    bool IsCancelled() const { return m_bCancel.load() != 0; }

    // percent runs from 0 to 100. Called from the writer's thread, so an
    // implementation that shows it must jump to its own thread.
    virtual void OnProgress(int /*percent*/) {}

private:
    std::atomic<int> m_bCancel{0};
};

// The null-object forms writers use.
inline bool IsSaveCancelled(const CSaveProgress* progress)
{
    return progress && progress->IsCancelled();
}

inline void ReportSaveProgress(CSaveProgress* progress, int percent)
{
    if (progress)
        progress->OnProgress(percent);
}

// The percentage of done out of total, 0 when total is 0, never above 100.
inline int SavePercent(unsigned long long done, unsigned long long total)
{
    if (total == 0)
        return 0;
    return done >= total ? 100 : static_cast<int>(done * 100 / total);
}
