/*
 * Turns the "MaxThreads" setting into a window of menu counts and back. Fill records the counts it
 * showed, CountOf maps a chosen command id onto that record, and SetThreadsLimit applies the
 * choice.
 */
#include "app/ThreadLimitList.h"

#include "app/CommandIds.h"
#include "app/CommandMenu.h"
#include "engine/CZelkMainCore.h"
#include "foundation/GlobalSettings.h"

#include <algorithm>
#include <string>

std::vector<int> ThreadLimitList::CountsAround(int maxThreads)
{
    const int current = std::clamp(maxThreads, 1, kMaxCount);
    // Example: MaxThreads 30 gives 21 to 40, and 5 gives 1 to 20. MaxThreads 45 gives 36 to 50,
    // only 15 items, because the loop stops at kMaxCount.
    const int first = current > 9 ? current - 9 : 1;
    std::vector<int> counts;
    for (int count = first; count < first + kItems && count <= kMaxCount; ++count)
        counts.push_back(count);
    return counts;
}

void ThreadLimitList::Fill(CommandMenu& menu)
{
    // Clamped the same way as in CountsAround so the checked item is one that is offered: a stored
    // 0 checks 1.
    const int current = std::clamp(theAppSettings.GetNumber(L"MaxThreads"), 1, kMaxCount);
    m_counts = CountsAround(current);
    for (std::size_t item = 0; item < m_counts.size(); ++item) {
        const int count = m_counts[item];
        menu.AppendCommand(ID_THREAD_COUNT_FIRST + static_cast<int>(item), std::to_wstring(count),
                           wxITEM_CHECK)
            ->Check(count == current);
    }
}

int ThreadLimitList::CountOf(int commandId) const
{
    const int item = commandId - ID_THREAD_COUNT_FIRST;
    // Ids before the first item or past the last offered one answer 0.
    if (item < 0 || item >= static_cast<int>(m_counts.size()))
        return 0;
    return m_counts[static_cast<std::size_t>(item)];
}

void SetThreadsLimit(int count)
{
    // An out-of-range count changes nothing, not even the settings file.
    if (count < 1 || count > ThreadLimitList::kMaxCount)
        return;
    theAppSettings.SetNumber(L"MaxThreads", count);
    // The engine is told before the settings file is written.
    if (CZelkMainCore* core = CZelkMainCore::GetInstance())
        core->ApplySettingsAsync(false);
    SaveAppSettings();
}
