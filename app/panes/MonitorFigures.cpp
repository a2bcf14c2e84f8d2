#include "app/panes/MonitorFigures.h"

#include "engine/CZelkMainCore.h"
#include "engine/CZelkQueueBase.h"

namespace {

constexpr int kDownloadSlots = 50;

} // namespace

MONITOR_FIGURES ReadMonitorFigures()
{
    MONITOR_FIGURES figures;
    if (const CZelkMainCore* core = CZelkMainCore::GetInstance())
        core->GetQueue().GetCounters(figures.waiting, figures.all, figures.skipped, figures.bad);
    return figures;
}

std::vector<std::wstring> ReadDownloadRows()
{
    return std::vector<std::wstring>(kDownloadSlots);
}

std::vector<MONITOR_PARSING_ROW> ReadParsingRows()
{
    return {};
}

void ReloadParsingThreadLimit() {}

std::wstring ParsingSizeText(std::uint64_t size)
{
    return L" " + std::to_wstring(size);
}
