/*
 * Counters change through atomics, and DecrementNotBelowZero keeps end reports from taking them
 * below zero. The download and parsing tables change only under m_csMonitor and are copied out
 * whole for the GUI. Every change to the results count goes through CheckResultsLimit, which
 * raises the flag only during a run.
 */
#include "engine/CDebugMonitor.h"

#include "engine/CZelkStatus.h"
#include "engine/ParsingThreadLimit.h"
#include "foundation/GlobalSettings.h"

#include <algorithm>
#include <charconv>
#include <mutex>

namespace {

// The parsing table starts with this many empty rows; SetParsingRow appends more when none is
// free.
constexpr std::size_t kFirstParsingRows = 50;
constexpr std::uint64_t kKilobyte = 1024;
constexpr std::uint64_t kMegabyte = 1024 * 1024;

// Ends that report without a start (a window of the old design was replaced
// meanwhile) must not drive a count below zero.
int DecrementNotBelowZero(std::atomic<int>& counter)
{
    int value = counter.load();
    // A failed compare-exchange reloads value, so a count another thread moved is retried, and a
    // count at zero is left unstored.
    while (value > 0 && !counter.compare_exchange_weak(value, value - 1)) {
    }
    // Returns the new count: 3 stores 2 and returns 2, while 0 skips the loop and returns 0.
    return std::max(value - 1, 0);
}

} // namespace

CDebugMonitor::CDebugMonitor() : m_downloadUrls(kDownloadRows), m_parsingRows(kFirstParsingRows)
{
    ReloadResultsLimit();
}

void CDebugMonitor::SetDownloadRow(const wchar_t* url, int slot)
{
    if (slot < 0 || slot >= kDownloadRows)
        return;
    std::scoped_lock lock(m_csMonitor);
    // A null URL stores an empty string, which marks the slot idle.
    m_downloadUrls[static_cast<std::size_t>(slot)] = url ? url : L"";
}

void CDebugMonitor::OnDownloadStarted()
{
    ++m_activeDownloads;
}

void CDebugMonitor::OnDownloadFinished()
{
    DecrementNotBelowZero(m_activeDownloads);
}

void CDebugMonitor::SetParsingRow(const wchar_t* url, std::uint64_t size, int& row)
{
    std::scoped_lock lock(m_csMonitor);
    if (!url) {
        // Freeing resets the row but never shrinks the vector, so other row numbers stay valid.
        if (row >= 0 && static_cast<std::size_t>(row) < m_parsingRows.size())
            m_parsingRows[static_cast<std::size_t>(row)] = ParsingRow{};
        return;
    }
    if (row < 0 || static_cast<std::size_t>(row) >= m_parsingRows.size()) {
        auto free = std::find_if(m_parsingRows.begin(), m_parsingRows.end(),
                                 [](const ParsingRow& slot) { return !slot.busy; });
        // With no free row a new one is appended, so the table only grows.
        if (free == m_parsingRows.end())
            free = m_parsingRows.emplace(m_parsingRows.end());
        row = static_cast<int>(free - m_parsingRows.begin());
    }
    const auto index = static_cast<std::size_t>(row);
    m_parsingRows[index] = ParsingRow{true, url, size};
    // GetParsingRows returns only this prefix: if rows 0 and 3 were handed out, it returns 4 rows.
    m_parsingRowsShown = std::max(m_parsingRowsShown, index + 1);
}

void CDebugMonitor::OnParsingStarted()
{
    ++m_activeParses;
}

void CDebugMonitor::OnParsingFinished()
{
    DecrementNotBelowZero(m_activeParses);
}

void CDebugMonitor::ResetThreadMonitor()
{
    const int maxThreads = theAppSettings.GetNumber(L"MaxThreads");
    // std::max keeps the limit at "MaxThreads" or above.
    m_parsingThreadLimit = std::max(ParsingThreadLimit(maxThreads), maxThreads);
}

void CDebugMonitor::AddReceivedBytes(std::uint32_t count)
{
    m_receivedBytes += count;
}

void CDebugMonitor::OnResultAdded()
{
    CheckResultsLimit(++m_results);
}

void CDebugMonitor::OnResultRemoved()
{
    // Checks the count after the removal.
    CheckResultsLimit(DecrementNotBelowZero(m_results));
}

void CDebugMonitor::CheckResultsLimit(int count)
{
    const int limit = m_resultsLimit.load();
    // A limit of 100 raises the flag at the 100th result, but only while the process status is
    // PS_RUNNING.
    if (limit > 0 && count >= limit && theZelkStatus.GetProcessStatus() == CZelkStatus::PS_RUNNING)
        m_limitReached = true;
}

void CDebugMonitor::ReloadResultsLimit()
{
    const bool inUse = theProjectSettings.GetBool(L"UseResultsLimit");
    const int limit = theProjectSettings.GetNumber(L"ResultsLimit");
    // A disabled or non-positive limit stores 0, which turns the check off.
    m_resultsLimit = inUse && limit > 0 ? limit : 0;
}

void CDebugMonitor::ResetResultsCount()
{
    m_receivedBytes = 0;
    m_results = 0;
    ReloadResultsLimit();
}

std::vector<std::wstring> CDebugMonitor::GetDownloadRows() const
{
    std::scoped_lock lock(m_csMonitor);
    return m_downloadUrls;
}

std::vector<CDebugMonitor::ParsingRow> CDebugMonitor::GetParsingRows() const
{
    std::scoped_lock lock(m_csMonitor);
    return {m_parsingRows.begin(),
            m_parsingRows.begin() + static_cast<std::ptrdiff_t>(m_parsingRowsShown)};
}

std::wstring CDebugMonitor::DocumentSizeText(std::uint64_t size)
{
    char digits[32];
    char* const last = digits + sizeof digits;
    std::to_chars_result written{};
    const char* unit = "";
    if (size < kKilobyte) {
        written = std::to_chars(digits, last, size);
    } else if (size < kMegabyte) {
        // Integer division truncates, so 1536 shows as " 1 KB"; 1572864 shows as " 1.50 MB".
        written = std::to_chars(digits, last, size / kKilobyte);
        unit = " KB";
    } else {
        const double megabytes = static_cast<double>(size) / static_cast<double>(kMegabyte);
        written = std::to_chars(digits, last, megabytes, std::chars_format::fixed, 2);
        unit = " MB";
    }
    // to_chars writes no terminator, so the text ends at written.ptr.
    const std::string text = " " + std::string(digits, written.ptr) + unit;
    return std::wstring(text.begin(), text.end());
}

CDebugMonitor& TheDebugMonitor()
{
    // A function-local static is built once, on the first call, even with concurrent callers.
    static CDebugMonitor monitor;
    return monitor;
}
