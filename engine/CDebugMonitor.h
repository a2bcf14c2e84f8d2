#pragma once
// The engine's monitor hub: downloads, parsing workers, the bandwidth limiter
// and the result stores report here what they do, for the thread monitor and
// the project monitor pane. The hub only keeps figures: the counters are
// atomics, the tables of active downloads and parses are kept under the
// hub's own lock, and the GUI copies them out on its timers and draws after.
// The hub never touches a window and never waits for the UI.
//
// The result counter watches the project's results limit: when the count
// is at or above it after a result was counted or removed while the project
// runs, the hub raises a flag; the core takes it and stops the run. Counting
// never stops anything itself.
//
// One instance for the program, TheDebugMonitor(). Every operation: any thread.
#include "foundation/CSectionDebug.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class CDebugMonitor
{
public:
    // Rows of the download table: one per download slot.
    static constexpr int kDownloadRows = 50;

    struct ParsingRow
    {
        bool busy = false; // a worker holds the row
        std::wstring url;
        std::uint64_t size = 0; // of the document, in characters
    };

    // Results limit as the project settings say.
    CDebugMonitor();
    CDebugMonitor(const CDebugMonitor&) = delete;
    CDebugMonitor& operator=(const CDebugMonitor&) = delete;

    // Download manager: the URL a slot loads (null when its job ended), and
    // a download started or finished.
    void SetDownloadRow(const wchar_t* url, int slot);
    void OnDownloadStarted();
    void OnDownloadFinished();

    // Parser manager and parsing workers. With a URL: a row for the document
    // (a negative row takes the first free one, a new one when none is free;
    // the worker keeps it until it ends). Null: the row is freed; row stays.
    void SetParsingRow(const wchar_t* url, std::uint64_t size, int& row);
    void OnParsingStarted();
    void OnParsingFinished();

    // Core, at the start of a run: re-reads the parsing-thread limit.
    void ResetThreadMonitor();

    // Bandwidth limiter: a download received count bytes.
    void AddReceivedBytes(std::uint32_t count);

    // Result stores. Both check the results limit.
    void OnResultAdded();
    void OnResultRemoved();
    // Core: true once after the results limit was reached during a run.
    bool TakeResultsLimitReached() { return m_limitReached.exchange(false); }
    // Shell: re-read "UseResultsLimit" and "ResultsLimit" (project settings)
    // after they changed; clear the byte and result counters (and re-read the
    // limit) when a project is loaded or made.
    void ReloadResultsLimit();
    void ResetResultsCount();

    // For the GUI's timers.
    int GetActiveDownloads() const { return m_activeDownloads.load(); }
    int GetActiveParses() const { return m_activeParses.load(); }
    std::uint64_t GetReceivedBytes() const { return m_receivedBytes.load(); }
    int GetResultsCount() const { return m_results.load(); }
    // 0: no results limit.
    int GetResultsLimit() const { return m_resultsLimit.load(); }
    // Parsing threads a run may use: twice "MaxThreads", or
    // "NumParsingThreads" with "CustomPTLimit", never below "MaxThreads".
    int GetParsingThreadLimit() const { return m_parsingThreadLimit.load(); }
    // Copies of the tables: the URL per slot (empty: idle), and the parsing
    // rows handed out so far (freed ones included, so row numbers stay).
    std::vector<std::wstring> GetDownloadRows() const;
    std::vector<ParsingRow> GetParsingRows() const;

    // A document size as the parsing table shows it: " 1023", " 1 KB",
    // " 1.00 MB".
    static std::wstring DocumentSizeText(std::uint64_t size);

private:
    // Raises the flag when count has reached the limit during a run.
    void CheckResultsLimit(int count);

    mutable CSectionDebug m_csMonitor{L"CDebugMonitor::m_csMonitor"};
    // Under m_csMonitor.
    std::vector<std::wstring> m_downloadUrls;
    std::vector<ParsingRow> m_parsingRows;
    std::size_t m_parsingRowsShown = 0;

    std::atomic<int> m_activeDownloads{0};
    std::atomic<int> m_activeParses{0};
    std::atomic<std::uint64_t> m_receivedBytes{0};
    std::atomic<int> m_results{0};
    std::atomic<int> m_resultsLimit{0};
    std::atomic<int> m_parsingThreadLimit{kDownloadRows};
    std::atomic<bool> m_limitReached{false};
};

// The program's hub, built on first use.
CDebugMonitor& TheDebugMonitor();
