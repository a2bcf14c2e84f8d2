#pragma once
// The "Threads limit" list of the ribbon and the tray menu: twenty download
// counts around "MaxThreads" (from 1, or from MaxThreads - 9 above 9, never
// past 50), the current one checked. Each item carries the count it shows:
// the list remembers the counts it last offered, so a choice means what the
// user saw even if "MaxThreads" changed since. Rebuilt at every opening.
// UI thread.
#include <vector>

class CommandMenu;

class ThreadLimitList
{
public:
    static constexpr int kMaxCount = 50;
    static constexpr int kItems = 20;

    // The counts offered for a "MaxThreads" value (clamped to 1-50 first).
    static std::vector<int> CountsAround(int maxThreads);

    // Appends the list for the current "MaxThreads" to menu.
    void Fill(CommandMenu& menu);
    // The count of an item of the last list; 0 for another id.
    int CountOf(int commandId) const;

private:
    std::vector<int> m_counts; // by item, from ID_THREAD_COUNT_FIRST
};

// The engine's slot limit becomes count (1-50): "MaxThreads", the engine
// told, the settings file written.
void SetThreadsLimit(int count);
